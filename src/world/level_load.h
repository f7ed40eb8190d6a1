// Level loading: the map picture of `level` read from the datafile and decoded into the world.
#pragma once

struct BITMAP;

// Reads the map of `level` and starts the level on it. A map that cannot be read ends the
// game with a message and status 1: an empty level would only puzzle the player. The map is
// read without colour conversion; the conversion in force before is in force again afterwards.
void load_level();

// Builds the world and the level state from a map picture of 8-bit codes (one pixel per
// 4x4 cells; outside the picture reads as void): the tiles, the flock around the start cell
// (one random draw per gnome), the view, the beacon, the counters and the clock of `level`.
// Leaves the picture to the caller.
void start_level(BITMAP *map);
