// The player's hand: scrolls with the arrow keys, moves the pointer and presses the buttons
// through the scripted seam into the real game tick, at a person's pace: a pause to react
// before each action, at most four clicks a second, a pointer that slows down to draw, and a
// fence stroke that wanders off its line by a cell now and then. The figures are explained in
// assets/levels/README.md.
#include "hand.h"
#include "headless.h"
#include "seam_script.h"
#include "watch.h"

#include "scene_loop/main_loop.h"
#include "scene_loop/scene.h"
#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>  // KEY_* scancodes
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A choice-reaction time: about a quarter of a second to see, more to decide where to click.
constexpr int REACTION_TICKS = 24;
// At most four presses a second, counted from press to press.
constexpr int CLICK_GAP_TICKS = 15;
// A press lasts about 100 ms.
constexpr int CLICK_TICKS = 6;
// Pointer speed in pixels per tick: 1,200 px/s to reach a target, 600 px/s while drawing.
constexpr int MOVE_STEP = 20;
constexpr int DRAW_STEP = 10;
// A stroke steps sideways by a cell (at most one off its line) once every so many cells.
constexpr int WANDER_EVERY = 6;
// A target closer than this to the screen's edge is scrolled towards the middle first.
constexpr int MARGIN = 48;

int ticks_played;
int tick_limit;  // a second past the level's time: a level still going then was never ended
int tick_200;
int last_press;
int trace_ticks;
int shot_tick;
const char *shot_path;
int film_ticks;
const char *film_dir;
int film_frame;
std::FILE *input_log;
bool level_over;
const char *plan_name;
int plan_line;
hand_pace pace;
uint32_t wobble;  // the hand's own random state, apart from the game's draws

// 0 .. n-1 from the hand's own generator (xorshift).
int roll(int n)
{
    wobble ^= wobble << 13;
    wobble ^= wobble >> 17;
    wobble ^= wobble << 5;
    return int(wobble % uint32_t(n));
}

void tick()
{
    if (level_over)
        return;
    if (input_log)
        std::fprintf(input_log, "%d %d %d %d %d\n", ticks_played, script.mouse_x, script.mouse_y, script.mouse_b,
                     script.held[KEY_LEFT] | script.held[KEY_RIGHT] << 1 | script.held[KEY_UP] << 2 |
                         script.held[KEY_DOWN] << 3);
    game_scene.tick();
    ticks_played++;
    if (!tick_200 && saved >= MIN_SAVED_TO_WIN)
        tick_200 = ticks_played;
    level_over = current_scene != &game_scene || ticks_played >= tick_limit;
    if (trace_ticks && ticks_played % trace_ticks == 0)
        print_snapshot(ticks_played);
    if (shot_path && ticks_played == shot_tick) {
        save_shot(shot_path);
        shot_path = nullptr;  // one picture per run of the program
    }
    if (film_ticks && ticks_played % film_ticks == 0) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/frame%04d.tga", film_dir, film_frame++);
        save_shot(path);
    }
}

void idle(int n)
{
    for (int i = 0; i < n && !level_over; i++)
        tick();
}

// The pause before an action: the player sees what is needed and decides where to click.
void react()
{
    idle(pace.reaction_ticks + roll(pace.reaction_ticks / 2 + 1));
}

// Press a button, no sooner than the click rate allows.
void press(int button)
{
    idle(last_press + CLICK_GAP_TICKS - ticks_played);
    script.mouse_b = button;
    last_press = ticks_played;
}

// The screen position of the middle of cell (x, y), taking the copy of the cell on the
// torus that lies nearest to the middle of the screen.
void cell_on_screen(int x, int y, int *px, int *py)
{
    const int w = script.screen_w, h = script.screen_h;
    const int cx = screen_to_map_x(view_x + w / 2, view_y + h / 2);
    const int cy = screen_to_map_y(view_x + w / 2, view_y + h / 2);
    *px = cell_middle_x(cx + torus_offset(x, cx), cy + torus_offset(y, cy)) - view_x;
    *py = cell_middle_y(cx + torus_offset(x, cx), cy + torus_offset(y, cy)) - view_y;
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

// Move the pointer in a straight line to (px, py) on the screen, at `step` pixels a tick.
void glide(int px, int py, int step)
{
    while (!level_over && (script.mouse_x != px || script.mouse_y != py)) {
        const int dx = px - script.mouse_x, dy = py - script.mouse_y;
        const double dist = std::sqrt(double(dx) * dx + double(dy) * dy);
        const int mx = dist > step ? int(dx * step / dist) : dx;
        const int my = dist > step ? int(dy * step / dist) : dy;
        script.mouse_x += mx;
        script.mouse_y += my;
        script.mickey_x = mx;
        script.mickey_y = my;
        tick();
    }
}

// Move the pointer to the middle of cell (x, y) at `step` pixels a tick, scrolling first when
// the cell is not well inside the screen. A held button stays held, unless the view has to
// move: then it is let go before the scroll, and pressed again once the pointer is back on
// the cell, so nothing is laid on the way.
void point_at(int x, int y, int step)
{
    int px, py;
    cell_on_screen(x, y, &px, &py);
    const int button = script.mouse_b;
    if (well_inside(px, py)) {
        glide(px, py, step);
        return;
    }
    script.mouse_b = 0;
    if (button)
        tick();
    scroll_to(x, y);
    cell_on_screen(x, y, &px, &py);
    glide(px, py, MOVE_STEP);
    if (button) {
        press(button);
        tick();
    }
}

void miss(const char *what, int x, int y)
{
    if (!plan_name)
        return;  // a player without a plan has nothing to be held to
    std::fprintf(stderr, "%s:%d: %s (%d, %d)\n", plan_name, plan_line, what, x, y);
}

void place_beacon(int x, int y)
{
    if (pace.beacon_offset) {
        const int dir = roll(8);
        x += dir_dx[dir] * pace.beacon_offset;
        y += dir_dy[dir] * pace.beacon_offset;
    }
    react();
    point_at(x, y, MOVE_STEP);
    press(2);
    idle(CLICK_TICKS);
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

// Drag the left button along the cells from (x1, y1) to (x2, y2). The pointer drifts off the
// line by a cell now and then, across the stroke; the plus shape the button lays still covers
// every cell of the line, and may reach one cell further to the side.
void lay_fence(int x1, int y1, int x2, int y2)
{
    const bool along_x = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const int n = along_x ? std::abs(x2 - x1) : std::abs(y2 - y1);
    react();
    point_at(x1, y1, MOVE_STEP);
    press(1);
    tick();
    int drift = 0;
    for (int i = 1; i <= n && !level_over; i++) {
        if (roll(WANDER_EVERY) == 0)
            drift = drift != 0 ? 0 : roll(2) ? 1 : -1;
        const int x = along(x1, x2, i, n), y = along(y1, y2, i, n);
        point_at(along_x ? x : x + drift, along_x ? y + drift : y, DRAW_STEP);
    }
    script.mouse_b = 0;
    tick();
    for (int i = 0; i <= n && !level_over; i++) {
        const tile *t = tile_at(along(x1, x2, i, n), along(y1, y2, i, n));
        if (t->ground == TILE_GRASS && t->item != TILE_BARRIER && t->item != TILE_BLOCK)
            miss("no barrier on grass at", along(x1, x2, i, n), along(y1, y2, i, n));
    }
}

void view_cell(int x, int y)
{
    react();
    scroll_to(x, y);
}

}  // namespace

hand_pace hand_default()
{
    return {REACTION_TICKS, 100, 0};
}

void trace_every(int seconds)
{
    trace_ticks = seconds * TICKS_PER_SECOND;
}

void shoot_at(int seconds, const char *path)
{
    shot_tick = seconds * TICKS_PER_SECOND;
    shot_path = path;
}

void film_every(int seconds, const char *dir)
{
    film_ticks = seconds * TICKS_PER_SECOND;
    film_dir = dir;
}

void log_inputs(std::FILE *f)
{
    input_log = f;
}

void begin_level(int level_number, const char *name, long seed, hand_pace how)
{
    script_reset();
    level = level_number;
    current_scene = &game_scene;
    game_scene.enter();
    ticks_played = 0;
    tick_limit = (level_time[level_number] + 1) * TICKS_PER_SECOND;
    tick_200 = 0;
    last_press = -CLICK_GAP_TICKS;
    level_over = false;
    plan_name = name;
    pace = how;
    wobble = uint32_t(seed) * 2654435761u | 1u;  // never 0, where xorshift would stay
}

void play_action(const plan_action &a)
{
    if (level_over)
        return;
    plan_line = a.line;
    switch (a.verb) {
    case PLAN_VIEW: view_cell(a.x, a.y); break;
    case PLAN_BEACON: place_beacon(a.x, a.y); break;
    case PLAN_FENCE: lay_fence(a.x, a.y, a.x2, a.y2); break;
    case PLAN_WAIT: idle(a.seconds * TICKS_PER_SECOND * pace.wait_percent / 100); break;
    }
}

bool level_ended()
{
    return level_over;
}

play_result end_level(int level_number)
{
    script.held[KEY_LEFT] = script.held[KEY_RIGHT] = script.held[KEY_UP] = script.held[KEY_DOWN] = 0;
    script.mouse_b = 0;
    while (!level_over)
        tick();
    const bool ended = current_scene != &game_scene;
    return {saved, lost, ticks_played, tick_200, level == level_number + 1, ended, world_checksum()};
}

play_result play_level(int level_number, const plan &p, const char *name, long seed, hand_pace how)
{
    begin_level(level_number, name, seed, how);
    for (int i = 0; i < p.count && !level_over; i++)
        play_action(p.actions[i]);
    return end_level(level_number);
}
