// Level loading: reads the map of `level` from the datafile and starts the level on it.
#include "world/level_load.h"

#include "frame/platform.h"
#include "render/tiles.h"
#include "world/level_state.h"
#include "world/voices.h"
#include "world/world.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

SAMPLE *snd_g1, *snd_g2, *snd_g3, *snd_gd;

namespace {

// A voice that is missing stays null (never played) and is tried again at the next level.
void load_voice(SAMPLE *&voice, const char *path)
{
    if (voice)
        return;
    voice = load_sample(path);
    if (!voice)
        fprintf(stderr, "Missing sound \"%s\".\n", path);
}

}  // namespace

void start_level(BITMAP *map)
{
    int32_t start_x = -1, start_y = -1;
    for (int32_t y = 0; y < MAP_SIZE; y++) {
        for (int32_t x = 0; x < MAP_SIZE; x++) {
            int32_t v = getpixel(map, x >> 2, y >> 2);
            if (v == 0) {
                if (start_x == -1 && start_y == -1) {
                    start_x = x;
                    start_y = y;
                }
                // Only the first 0 pixel's block is the start; every other 0 is an exit.
                v = (x >> 2) == (start_x >> 2) && (y >> 2) == (start_y >> 2) ? TILE_GRASS : TILE_EXIT;
            }
            tile *t = tile_at(x, y);
            t->ground = TILE_NONE;
            t->item = TILE_NONE;
            if (v == TILE_GRASS || v == TILE_WATER || v == TILE_EXIT || v == TILE_TRAP)
                t->ground = v;
            if (v == TILE_BLOCK)
                t->item = TILE_BLOCK;
            t->gnome = nullptr;
        }
    }

    // A 16x16 square around the start, whatever lies beneath; coordinates stay unreduced.
    for (int32_t i = 0; i < FLOCK_SIZE; i++) {
        gnome &g = gnomes[i];
        g.state = GNOME_ACTIVE;
        g.x = start_x + (i & 15) - 8;
        g.y = start_y + (i >> 4) - 8;
        g.step = 0;
        g.dir = (platform_rand() >> 8) & 7;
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
    time_left = level_time[level] * 60;
}

void game_enter()
{
    char path[64];
    sprintf(path, "dat/marrowdale.dat#map%d.tga", int(level));
    printf("Game: Map \"%s\".\n", path);

    // Map pixels are tile kinds: their palette indices must arrive untouched.
    set_color_conversion(COLORCONV_NONE);
    BITMAP *map = load_bitmap(path, nullptr);
    // Everything loaded later takes the screen's format and keeps its transparent pixels.
    set_color_conversion(COLORCONV_TOTAL | COLORCONV_DITHER | COLORCONV_KEEP_TRANS);
    if (!map) {
        // An empty level would only puzzle the player; a broken install is better said plainly.
        fprintf(stderr, "Cannot load the level map \"%s\".\n", path);
        exit(1);
    }

    load_tiles();
    load_voice(snd_g1, "dat/marrowdale.dat#g1.wav");
    load_voice(snd_g2, "dat/marrowdale.dat#g2.wav");
    load_voice(snd_g3, "dat/marrowdale.dat#g3.wav");
    load_voice(snd_gd, "dat/marrowdale.dat#gd.wav");

    start_level(map);
    destroy_bitmap(map);
}
