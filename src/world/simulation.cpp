#include "world/simulation.h"

void update_gnomes() {}
