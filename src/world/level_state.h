// The state of the level being played, shared by the game scene, the world code and the screens.
#pragma once

#include <cstdint>

// The rules of every level: it ends when more than MAX_LOST gnomes are lost, and is won with
// MIN_SAVED_TO_WIN saved or more.
constexpr int32_t MAX_LOST = 56;
constexpr int32_t MIN_SAVED_TO_WIN = 200;

// The number of levels: the tools and the tests that go over every level read it here
// (tools/level-count).
constexpr int32_t LEVEL_COUNT = 7;

extern int32_t level;        // 1..7 while playing, 8 once the seventh level is won
extern const int32_t level_time[LEVEL_COUNT + 1];  // time limit in seconds by level; [0] unused
extern int32_t saved;        // gnomes saved; -1 when no level was started since a new game
extern int32_t lost;         // gnomes lost in traps
extern int32_t time_left;    // ticks left in the level
extern int32_t beacon_x, beacon_y;  // the cell the gnomes steer towards
extern int32_t view_x, view_y;      // plane point at the top-left pixel of the view
extern int32_t scroll_dx;    // keyboard scroll speed along x: -16..16 pixels a tick, steps of 4
extern int32_t scroll_dy;    // keyboard scroll speed along y: -8..8 pixels a tick, steps of 2
