// The exit nearest to a cell, searched over the whole map.
#include "nearest_exit.h"

#include "world/world.h"

#include <algorithm>

// Scans the whole map and keeps the best exit so far, comparing steps first and squared distance
// on a tie. Exits at offsets (3, 3) and (3, 0) both take 3 steps; squares 18 and 9 pick the
// second.
bool nearest_exit(int32_t x, int32_t y, int32_t &exit_x, int32_t &exit_y)
{
    bool found = false;
    int32_t best_steps = 0, best_squared = 0;
    for (int32_t ey = 0; ey < MAP_SIZE; ey++)
        for (int32_t ex = 0; ex < MAP_SIZE; ex++) {
            if (world[ey][ex].ground != TILE_EXIT)
                continue;
            const int32_t dx = torus_distance(ex, x), dy = torus_distance(ey, y);
            const int32_t steps = std::max(dx, dy), squared = dx * dx + dy * dy;
            // Strict comparisons leave a full tie with the exit found earlier.
            if (!found || steps < best_steps || (steps == best_steps && squared < best_squared)) {
                found = true;
                best_steps = steps;
                best_squared = squared;
                exit_x = ex;
                exit_y = ey;
            }
        }
    return found;
}
