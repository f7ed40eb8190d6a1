// The world's consistency check, shared by the simulation's property test and the soak.
#pragma once

#include <cstddef>

// True when the grid and the flock agree: every active gnome is on a tile that references it,
// every referenced gnome is an active one of the flock standing on that tile, states, steps and
// headings are in range, and active + saved + lost = 256. Otherwise false, with the first
// fault found described in `why`.
bool world_consistent(char *why, std::size_t size);
