// The level state with its start-of-run values.
#include "world/level_state.h"

int32_t level = 1;
const int32_t level_time[LEVEL_COUNT + 1] = {0, 300, 300, 300, 360, 300, 420, 420};
int32_t saved = -1;
int32_t lost = 0;
int32_t time_left = 0;
int32_t beacon_x = 0, beacon_y = 0;
int32_t view_x = 0, view_y = 0;
int32_t scroll_dx = 0;
int32_t scroll_dy = 0;
