// Fuzzes the level start on map pictures of any size and content: bytes 0 and 1 give the width
// and height (0..200 each), the rest are the 8-bit pixels row by row, repeated as needed.
#include "world/level_load.h"

#include "world/level_state.h"
#include "world/map_format.h"
#include "world/world.h"

#include <allegro.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "map_decode: %s\n", what);
        std::abort();
    }
}

// The start cell the level should get: the first start pixel in reading order of the map picture.
void expected_start(BITMAP *map, int32_t &sx, int32_t &sy)
{
    sx = sy = -1;
    for (int my = 0; my < MAP_PICTURE_SIDE && my < map->h; my++)
        for (int mx = 0; mx < MAP_PICTURE_SIDE && mx < map->w; mx++)
            if (getpixel(map, mx, my) == PIX_START) {
                sx = CELLS_PER_MAP_PIXEL * mx;
                sy = CELLS_PER_MAP_PIXEL * my;
                return;
            }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    install_allegro(SYSTEM_NONE, &errno, std::atexit);
    set_color_depth(16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int w = data[0] % 201, h = data[1] % 201;
    const uint8_t *pixels = data + 2;
    const size_t count = size - 2;
    BITMAP *map = create_bitmap_ex(8, w, h);
    check(map != nullptr, "no bitmap");
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            map->line[y][x] = count ? pixels[size_t(y * w + x) % count] : 0;

    level = 1 + data[1] % 7;
    start_level(map);

    int32_t sx, sy;
    expected_start(map, sx, sy);
    destroy_bitmap(map);
    check(beacon_x == sx && beacon_y == sy, "the beacon is not on the start cell");
    check(saved == 0 && lost == 0 && time_left == level_time[level] * 60, "counters not reset");
    for (const gnome &g : gnomes) {
        check(g.state == GNOME_ACTIVE && g.step == 0 && g.dir >= 0 && g.dir < 8, "a gnome badly placed");
        check(tile_at(g.x, g.y)->gnome == &g, "a gnome's tile does not reference it");
    }
    int referenced = 0;
    for (const auto &row : world)
        for (const tile &t : row) {
            referenced += t.gnome != nullptr;
            check(t.ground == TILE_NONE || t.ground == TILE_GRASS || t.ground == TILE_WATER ||
                      t.ground == TILE_EXIT || t.ground == TILE_TRAP,
                  "a ground kind the decoder never writes");
            check(t.item == TILE_NONE || t.item == TILE_BLOCK, "an item the decoder never writes");
        }
    check(referenced == FLOCK_SIZE, "tiles and gnomes differ in number");
    return 0;
}
