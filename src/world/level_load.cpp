// Level loading: reads the map of `level` from the datafile and starts the level on it.
#include "world/level_load.h"

#include "data/datafile.h"
#include "data/datafile_object.h"
#include "scene_loop/main_loop.h"
#include "sys/seam.h"
#include "world/level_legend.h"
#include "world/level_state.h"
#include "world/map_format.h"
#include "world/world.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

static_assert(MAP_PICTURE_SIDE * CELLS_PER_MAP_PIXEL == MAP_SIZE, "the map picture covers the grid once");

namespace {

// An empty cell with the ground and item that `code` stands for in the legend; a code without a
// meaning (and -1, outside the picture) leaves it void.
void decode_cell(int32_t code, tile *t)
{
    const legend_entry *e = legend_for_code(code);
    t->ground = e ? e->ground : TILE_NONE;
    t->item = e ? e->item : TILE_NONE;
    t->gnome = nullptr;
}

}  // namespace

void start_level(BITMAP *map)
{
    int32_t start_x = -1, start_y = -1;
    for (int32_t y = 0; y < MAP_SIZE; y++) {
        for (int32_t x = 0; x < MAP_SIZE; x++) {
            const int32_t px = x / CELLS_PER_MAP_PIXEL, py = y / CELLS_PER_MAP_PIXEL;
            int32_t code = getpixel(map, px, py);
            if (code == PIX_START) {
                if (start_x == -1 && start_y == -1) {
                    start_x = x;
                    start_y = y;
                }
                // Only the first start pixel's block is the start; every other one is an exit.
                const bool start_block = px == start_x / CELLS_PER_MAP_PIXEL && py == start_y / CELLS_PER_MAP_PIXEL;
                code = start_block ? PIX_GRASS : PIX_EXIT;
            }
            decode_cell(code, tile_at(x, y));
        }
    }

    // A 16x16 square around the start, whatever lies beneath; coordinates stay unreduced.
    for (int32_t i = 0; i < FLOCK_SIZE; i++) {
        gnome &g = gnomes[i];
        g.state = GNOME_ACTIVE;
        g.x = start_x + (i & 15) - 8;
        g.y = start_y + (i >> 4) - 8;
        g.step = 0;
        g.dir = (seam_rand() >> 8) & 7;
        tile_at(g.x, g.y)->gnome = &g;
    }

    scroll_dx = 0;
    scroll_dy = 0;
    view_x = map_to_screen_x(start_x, start_y);
    view_y = map_to_screen_y(start_x, start_y);
    beacon_x = start_x;
    beacon_y = start_y;
    saved = 0;
    lost = 0;
    time_left = level_time[level] * TICKS_PER_SECOND;
}

void load_level()
{
    char path[64];
    std::snprintf(path, sizeof path, DATAFILE_OBJECT("map%d.tga"), int(level));
    std::printf("Game: Map \"%s\".\n", path);

    // Map pixels are codes: their palette indices must arrive untouched.
    BITMAP *map = load_tga_object(path, MAP_LIMIT, COLORCONV_NONE);
    if (!map) {
        std::fprintf(stderr, "Missing level map \"%s\".\n", path);
        std::exit(1);
    }
    start_level(map);
    destroy_bitmap(map);
}
