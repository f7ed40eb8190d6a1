// The player's hand: turns plan actions into keys and mouse input, one game tick at a time.
#pragma once

#include "plan.h"

#include <cstdint>

struct play_result {
    int32_t saved, lost;
    int ticks;       // game ticks played, the last being the one that ended the level
    bool won;
    bool ended;      // false only when the time never ran out (a broken game)
    uint64_t checksum;
};

// Plays `level_number` from the game scene's enter to its end; misses (a beacon that did not
// land, a fence that could not be laid) are reported on stderr with the plan's line.
play_result play_level(int level_number, const plan &p, const char *plan_name);

// Prints the map with the gnomes on it to stderr every so many seconds of play (0: never).
void trace_every(int seconds);

// Saves the screen, looking at the thick of the flock, after so many seconds of the next level.
void shoot_at(int seconds, const char *path);
