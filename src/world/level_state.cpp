// The level state with its start-of-run values.
#include "world/level_state.h"

int32_t level = 1;
// Each level's time limit is part of the game's rules and stays as it is: a level's map and plan
// are made to fit its time, never the time to fit a map.
const int32_t level_time[LEVEL_COUNT + 1] = {0, 300, 300, 300, 300, 360, 360, 420};
int32_t saved = -1;
int32_t lost = 0;
int32_t time_left = 0;
int32_t beacon_x = 0, beacon_y = 0;
int32_t view_x = 0, view_y = 0;
int32_t scroll_dx = 0;
int32_t scroll_dy = 0;
