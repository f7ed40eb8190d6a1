// Level loading: the game scene's enter builds the world of `level` from its map picture.
#pragma once

struct BITMAP;

void game_enter();

// Builds the world and the level state from a map picture of 8-bit indices (one pixel per
// 4x4 cells; outside the picture reads as void): the tiles, the flock around the start cell
// (one random draw per gnome), the view, the beacon, the counters and the clock of `level`.
// Leaves the picture to the caller.
void start_level(BITMAP *map);
