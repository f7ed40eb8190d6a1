// The grid and the flock, in static storage for the whole run.
#include "world/world.h"

tile world[MAP_SIZE][MAP_SIZE];
gnome gnomes[FLOCK_SIZE];
