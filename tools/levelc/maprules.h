// The rules that keep a level fair to a player who meets it for the first time: what the
// levels before it taught must be enough to pass it.
#pragma once

#include "levelsrc.h"
#include "terrain.h"

#include <cstddef>

// The level that teaches the edge of the world; before it the map must not lead over the edge.
constexpr int EDGE_LEVEL = 4;
// Before that level, at most this share of the grass (in percent) may lie closer to an exit
// across the edge than the plain way: the beacon on an exit would pull it the wrong way round.
constexpr int EDGE_SHARE_MAX = 5;

// The share of grass pixels, in tenths of a percent, whose nearest exit (as the gnomes steer,
// the short way round) lies across the edge; the first of them in reading order, if any.
int edge_share(const level_map &map, pixel *first);

// Whether map pixel (c, r) shows on the level's first screen: the view opens with the start
// cell at its top-left corner, below the status line.
bool on_first_screen(const level_map &map, int c, int r);

// Checks every rule on the map of level `level_number`: each trap field a rectangle that grass
// touches on at most two opposite sides (so fences along the lane close it, corners included);
// before EDGE_LEVEL, little grass closer to an exit across the edge; and a first screen that
// shows an exit, a trap, or the way on. Writes one "NAME:LINE:COLUMN: what" line per fault
// into `report` and returns the number of faults.
int check_map_rules(const char *name, const level_map &map, int level_number, char *report, std::size_t size);
