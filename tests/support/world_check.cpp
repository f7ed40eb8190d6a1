// The world's consistency check: the invariant between the grid and the flock, and the count.
#include "world_check.h"

#include "world/level_state.h"
#include "world/world.h"

#include <cstdio>

// Checks the link between gnomes and tiles from both sides, then the totals. The flock is walked
// first, each active gnome looking up its tile; then the grid, each reference looking back at its
// gnome. The first mismatch ends the check.
bool world_consistent(char *why, std::size_t size)
{
    int active = 0;
    for (int i = 0; i < FLOCK_SIZE; i++) {
        const gnome &g = gnomes[i];
        if (g.state == GNOME_GONE)
            continue;
        if (g.state != GNOME_ACTIVE)
            return std::snprintf(why, size, "gnome %d has state %d", i, g.state), false;
        active++;
        // A tile holds one pointer, so two active gnomes on the same tile fail here.
        if (tile_at(g.x, g.y)->gnome != &g)
            return std::snprintf(why, size, "gnome %d is not on its tile", i), false;
        if (g.step < 0 || g.step > 7 || g.dir < 0 || g.dir > 7)
            return std::snprintf(why, size, "gnome %d has step %d, dir %d", i, g.step, g.dir), false;
    }
    int referenced = 0;
    for (int y = 0; y < MAP_SIZE; y++)
        for (int x = 0; x < MAP_SIZE; x++) {
            const gnome *g = world[y][x].gnome;
            if (!g)
                continue;
            referenced++;
            // The range test comes first, so a stray pointer is not dereferenced. Coordinates are
            // compared modulo 256: an x of -1 matches column 255.
            if (g < gnomes || g >= gnomes + FLOCK_SIZE || g->state != GNOME_ACTIVE ||
                (g->x & 255) != x || (g->y & 255) != y)
                return std::snprintf(why, size, "tile %d, %d references a wrong or gone gnome", x, y), false;
        }
    if (referenced != active)
        return std::snprintf(why, size, "%d tiles reference gnomes, %d are active", referenced, active), false;
    if (active + saved + lost != FLOCK_SIZE)
        return std::snprintf(why, size, "%d active + %d saved + %d lost is not 256", active, saved, lost), false;
    return true;
}
