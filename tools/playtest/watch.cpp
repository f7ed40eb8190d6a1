// Watching a level being played: the flock on the map as text, a picture of the view, and a
// checksum of the whole world.
#include "watch.h"
#include "headless.h"
#include "seam_script.h"

#include "scene_loop/display.h"
#include "scene_loop/main_loop.h"
#include "render/renderer.h"
#include "world/level_legend.h"
#include "world/level_state.h"
#include "world/map_format.h"
#include "world/world.h"

#include <allegro.h>
#include <cstdio>

// The map as a designer sees it, one character per map pixel, with the number of gnomes
// standing on each pixel over it (a letter from ten on).
void print_snapshot(int ticks_played)
{
    constexpr int n = CELLS_PER_MAP_PIXEL;
    std::fprintf(stderr, "t=%ds saved %d lost %d beacon (%d, %d)\n", ticks_played / TICKS_PER_SECOND, int(saved),
                 int(lost), int(beacon_x), int(beacon_y));
    for (int my = 0; my < MAP_PICTURE_SIDE; my++) {
        char row[MAP_PICTURE_SIDE + 1];
        for (int mx = 0; mx < MAP_PICTURE_SIDE; mx++) {
            const tile *t = tile_at(n * mx, n * my);
            int count = 0;
            for (int c = 0; c < n * n; c++)
                count += tile_at(n * mx + c % n, n * my + c / n)->gnome != nullptr;
            row[mx] = count == 0 ? legend_symbol(shown_kind(t->ground, t->item))
                                 : count < 10 ? char('0' + count) : char('a' + count - 10);
        }
        row[MAP_PICTURE_SIDE] = '\0';
        std::fprintf(stderr, "%s\n", row);
    }
}

namespace {

// The active gnome with the most others within 8 cells: where the flock is thickest.
const gnome *thick_of_flock()
{
    const gnome *best = nullptr;
    int best_count = -1;
    for (const gnome &g : gnomes) {
        if (g.state != GNOME_ACTIVE)
            continue;
        int count = 0;
        for (const gnome &o : gnomes) {
            count += o.state == GNOME_ACTIVE && torus_distance(o.x, g.x) <= 8 && torus_distance(o.y, g.y) <= 8;
        }
        if (count > best_count) {
            best_count = count;
            best = &g;
        }
    }
    return best;
}

}  // namespace

// The screen as the player would see it looking at the thick of the flock, without the status
// line and pointer; the view itself is left alone.
void save_shot(const char *path)
{
    int vx = view_x, vy = view_y;
    if (const gnome *g = thick_of_flock()) {
        vx = cell_middle_x(g->x, g->y) - script.screen_w / 2;
        vy = cell_middle_y(g->x, g->y) - script.screen_h / 2;
    }
    clear_bitmap(canvas);
    draw_terrain(vx, vy, 0, 0, script.screen_w - 1, script.screen_h - 1);
    draw_objects(vx, vy, 0, 0, script.screen_w - 1, script.screen_h - 1);
    if (save_bitmap(path, canvas, nullptr) != 0)
        std::fprintf(stderr, "cannot write %s\n", path);
}

uint64_t world_checksum()
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t v) {
        for (int i = 0; i < 8; i++) {
            h ^= uint64_t(v >> (8 * i)) & 255u;
            h *= 1099511628211ull;
        }
    };
    for (int y = 0; y < MAP_SIZE; y++)
        for (int x = 0; x < MAP_SIZE; x++) {
            const tile &t = world[y][x];
            mix(t.ground);
            mix(t.item);
            mix(t.gnome ? t.gnome - gnomes : -1);
        }
    for (const gnome &g : gnomes) {
        mix(g.state);
        mix(g.x);
        mix(g.y);
        mix(g.step);
        mix(g.dir);
    }
    return h;
}

