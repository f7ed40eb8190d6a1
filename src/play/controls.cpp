// The game's controls: read once per tick, in the order the tick calls them.
#include "play/controls.h"

#include "scene_loop/keys.h"
#include "scene_loop/scene.h"
#include "sys/seam.h"
#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>

// Keyboard scrolling: pixels gained per tick held, and the top speed, for each axis.
constexpr int32_t SCROLL_STEP_X = 4, SCROLL_MAX_X = 16;
constexpr int32_t SCROLL_STEP_Y = 2, SCROLL_MAX_Y = 8;

void read_game_keys()
{
    int code;
    while (next_scancode(code))
        if (code == KEY_ESC)
            current_scene = &level_scene;
}

// One axis: a held key accelerates its own way, dropping to 0 first on a reversal; both keys
// held keep the speed; none held stops at once.
static int32_t scroll_speed(int32_t speed, int less_key, int more_key, int32_t step, int32_t max)
{
    const bool less = seam_key_held(less_key), more = seam_key_held(more_key);
    if (less && more)
        return speed;
    if (less) {
        if (speed > 0)
            speed = 0;
        return speed > -max ? speed - step : speed;
    }
    if (more) {
        if (speed < 0)
            speed = 0;
        return speed < max ? speed + step : speed;
    }
    return 0;
}

void update_scroll_speeds()
{
    scroll_dx = scroll_speed(scroll_dx, KEY_LEFT, KEY_RIGHT, SCROLL_STEP_X, SCROLL_MAX_X);
    scroll_dy = scroll_speed(scroll_dy, KEY_UP, KEY_DOWN, SCROLL_STEP_Y, SCROLL_MAX_Y);
}

static int clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

void scroll_view()
{
    // Read every tick, so that movement away from the edges is used up and never scrolls later.
    int mx, my;
    seam_mouse_mickeys(&mx, &my);
    mx = clamp(mx, -SCROLL_MAX_X, SCROLL_MAX_X);
    my = clamp(my, -SCROLL_MAX_Y, SCROLL_MAX_Y);
    const int px = seam_mouse_x(), py = seam_mouse_y();
    if (px == seam_screen_w() - 1 && mx > 0)
        view_x += mx;
    if (py == seam_screen_h() - 1 && my > 0)
        view_y += my;
    if (px == 0 && mx < 0)
        view_x += mx;
    if (py == 0 && my < 0)
        view_y += my;

    view_x += scroll_dx;
    view_y += scroll_dy;
}

// The map cell under the pointer, with the view as already scrolled in this tick.
static void pointer_cell(int32_t &tx, int32_t &ty)
{
    const int32_t sx = seam_mouse_x() + view_x, sy = seam_mouse_y() + view_y;
    tx = screen_to_map_x(sx, sy) & 255;
    ty = screen_to_map_y(sx, sy) & 255;
}

constexpr int RIGHT_BUTTON_ALONE = 2, LEFT_BUTTON_ALONE = 1;

void beacon_button()
{
    if (seam_mouse_b() != RIGHT_BUTTON_ALONE)
        return;
    int32_t tx, ty;
    pointer_cell(tx, ty);
    for (int dy = -1; dy <= 1; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
            tile *t = tile_at(tx + dx, ty + dy);
            if (dx == 0 && dy == 0 && t->item == TILE_NONE) {
                // The first move leaves the start cell, which may be (-1, -1) on a map without
                // a start; a block standing there must not lose its item.
                tile *old = tile_at(beacon_x, beacon_y);
                if (old->item != TILE_BLOCK)
                    old->item = TILE_NONE;
                t->item = TILE_BEACON;
                beacon_x = tx;
                beacon_y = ty;
            }
            if (t->item == TILE_BARRIER)
                t->item = TILE_NONE;
        }
    }
}

void barrier_button()
{
    if (seam_mouse_b() != LEFT_BUTTON_ALONE)
        return;
    int32_t tx, ty;
    pointer_cell(tx, ty);
    for (int dy = -1; dy <= 1; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
            if (dx != 0 && dy != 0)
                continue;  // the plus shape: the pointer's cell and its four axis neighbours
            tile *t = tile_at(tx + dx, ty + dy);
            if (t->item == TILE_NONE && t->ground == TILE_GRASS)
                t->item = TILE_BARRIER;
        }
    }
}
