// The player's hand: scrolls with the arrow keys, moves the pointer at a person's speed and
// presses one button state per tick, all through the scripted seam into the real game tick.
#include "hand.h"
#include "watch.h"
#include "headless.h"

#include "frame/main_loop.h"
#include "frame/platform_script.h"
#include "frame/scene.h"
#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>  // KEY_* scancodes
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// About 2,000 pixels a second, as fast as a hand sweeps a mouse across a desk.
constexpr int POINTER_STEP = 33;
// A target closer than this to the screen's edge is scrolled towards the middle first.
constexpr int MARGIN = 48;
// A click: the button stays down this many ticks, as a quick press lasts about 50 ms.
constexpr int CLICK_TICKS = 3;
// The level's time is at most 420 s; anything longer means the game never ended it.
constexpr int MAX_TICKS = (420 + 1) * TICKS_PER_SECOND;

int ticks_played;
int trace_ticks;
int shot_tick;
const char *shot_path;
bool level_over;
const char *plan_name;
int plan_line;

void tick()
{
    if (level_over)
        return;
    game_scene.tick();
    ticks_played++;
    level_over = current_scene != &game_scene || ticks_played >= MAX_TICKS;
    if (trace_ticks && ticks_played % trace_ticks == 0)
        print_snapshot(ticks_played);
    if (shot_path && ticks_played == shot_tick) {
        save_shot(shot_path);
        shot_path = nullptr;  // one picture per run of the program
    }
}

// The screen position of the middle of cell (x, y), taking the copy of the cell on the
// torus that lies nearest to the middle of the screen.
void cell_on_screen(int x, int y, int *px, int *py)
{
    const int w = script.screen_w, h = script.screen_h;
    const int cx = screen_to_map_x(view_x + w / 2, view_y + h / 2);
    const int cy = screen_to_map_y(view_x + w / 2, view_y + h / 2);
    x += (cx - x + 128) >> 8 << 8;  // floor((d + 128) / 256) copies of the map away
    y += (cy - y + 128) >> 8 << 8;
    *px = cell_middle_x(x, y) - view_x;
    *py = cell_middle_y(x, y) - view_y;
}

bool well_inside(int px, int py)
{
    return px >= MARGIN && px < script.screen_w - MARGIN && py >= MARGIN && py < script.screen_h - MARGIN;
}

// One axis of the arrow keys: hold towards the target while the next speed still fits.
void steer_axis(int remaining, int speed, int step, int limit, int key_neg, int key_pos)
{
    script.held[key_neg] = script.held[key_pos] = 0;
    if (remaining > 0) {
        const int next = speed < 0 ? step : speed + step > limit ? limit : speed + step;
        script.held[key_pos] = next <= remaining;
    } else if (remaining < 0) {
        const int next = speed > 0 ? step : -speed + step > limit ? limit : -speed + step;
        script.held[key_neg] = next <= -remaining;
    }
}

// Scroll with the arrow keys until cell (x, y) sits near the middle of the screen.
void scroll_to(int x, int y)
{
    for (;;) {
        int px, py;
        cell_on_screen(x, y, &px, &py);
        steer_axis(px - script.screen_w / 2, scroll_dx, 4, 16, KEY_LEFT, KEY_RIGHT);
        steer_axis(py - script.screen_h / 2, scroll_dy, 2, 8, KEY_UP, KEY_DOWN);
        const bool moving = script.held[KEY_LEFT] || script.held[KEY_RIGHT] || script.held[KEY_UP] ||
                            script.held[KEY_DOWN];
        if (!moving || level_over)
            return;
        tick();
    }
}

// Move the pointer to the middle of cell (x, y), scrolling first when the cell is not well
// inside the screen. A held button stays held, unless the view has to move: then it is let go
// before the scroll and pressed again on arrival, so nothing is laid on the way.
void point_at(int x, int y)
{
    int px, py;
    cell_on_screen(x, y, &px, &py);
    const int button = script.mouse_b;
    if (!well_inside(px, py)) {
        script.mouse_b = 0;
        if (button)
            tick();
        scroll_to(x, y);
        cell_on_screen(x, y, &px, &py);
    }
    while (!level_over && (script.mouse_x != px || script.mouse_y != py)) {
        const int dx = px - script.mouse_x, dy = py - script.mouse_y;
        const double dist = std::sqrt(double(dx) * dx + double(dy) * dy);
        const int mx = dist > POINTER_STEP ? int(dx * POINTER_STEP / dist) : dx;
        const int my = dist > POINTER_STEP ? int(dy * POINTER_STEP / dist) : dy;
        script.mouse_x += mx;
        script.mouse_y += my;
        script.mickey_x = mx;
        script.mickey_y = my;
        tick();
    }
    script.mouse_b = button;
}

void miss(const char *what, int x, int y)
{
    std::fprintf(stderr, "%s:%d: %s (%d, %d)\n", plan_name, plan_line, what, x, y);
}

void place_beacon(int x, int y)
{
    point_at(x, y);
    script.mouse_b = 2;
    for (int i = 0; i < CLICK_TICKS; i++)
        tick();
    script.mouse_b = 0;
    tick();
    if (!level_over && (beacon_x != (x & 255) || beacon_y != (y & 255)))
        miss("the beacon did not land on", x, y);
}

// Cell i of the n steps from a to b, rounded to the nearest cell.
int along(int a, int b, int i, int n)
{
    if (n == 0)
        return a;
    const int num = 2 * (b - a) * i + n, den = 2 * n;
    return a + (num >= 0 ? num / den : -((-num + den - 1) / den));
}

// Drag the left button along the cells from (x1, y1) to (x2, y2), one cell a tick at most.
void lay_fence(int x1, int y1, int x2, int y2)
{
    const int n = std::abs(x2 - x1) > std::abs(y2 - y1) ? std::abs(x2 - x1) : std::abs(y2 - y1);
    point_at(x1, y1);
    script.mouse_b = 1;
    for (int i = 0; i <= n && !level_over; i++) {
        const int x = along(x1, x2, i, n), y = along(y1, y2, i, n);
        point_at(x, y);
        tick();
        const tile *t = tile_at(x, y);
        if (t->ground == TILE_GRASS && t->item != TILE_BARRIER && t->item != TILE_BLOCK)
            miss("no barrier on grass at", x, y);
    }
    script.mouse_b = 0;
    tick();
}

void wait_seconds(int seconds)
{
    for (int i = 0; i < seconds * TICKS_PER_SECOND && !level_over; i++)
        tick();
}

}  // namespace

void trace_every(int seconds)
{
    trace_ticks = seconds * TICKS_PER_SECOND;
}

void shoot_at(int seconds, const char *path)
{
    shot_tick = seconds * TICKS_PER_SECOND;
    shot_path = path;
}

play_result play_level(int level_number, const plan &p, const char *name)
{
    script_reset();
    level = level_number;
    current_scene = &game_scene;
    game_scene.enter();
    ticks_played = 0;
    level_over = false;
    plan_name = name;
    for (int i = 0; i < p.count && !level_over; i++) {
        const plan_action &a = p.actions[i];
        plan_line = a.line;
        switch (a.verb) {
        case PLAN_VIEW: scroll_to(a.x, a.y); break;
        case PLAN_BEACON: place_beacon(a.x, a.y); break;
        case PLAN_FENCE: lay_fence(a.x, a.y, a.x2, a.y2); break;
        case PLAN_WAIT: wait_seconds(a.seconds); break;
        }
    }
    script.held[KEY_LEFT] = script.held[KEY_RIGHT] = script.held[KEY_UP] = script.held[KEY_DOWN] = 0;
    script.mouse_b = 0;
    while (!level_over)
        tick();
    const bool ended = current_scene != &game_scene;
    return {saved, lost, ticks_played, level == level_number + 1, ended, world_checksum()};
}
