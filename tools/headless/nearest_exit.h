// The exit a player without a plan would lead the flock to: the one nearest to a cell.
#pragma once

#include <cstdint>

// The exit cell nearest to cell (x, y) in the flock's steps, the short way round the map: a
// gnome moves diagonally as readily as straight, so the larger of the two axes' distances
// counts. Of exits as many steps away, the nearest as the crow flies, then the first in row
// order. False when the map has no exit.
bool nearest_exit(int32_t x, int32_t y, int32_t &exit_x, int32_t &exit_y);
