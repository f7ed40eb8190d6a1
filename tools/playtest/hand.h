// The player's hand: turns plan actions into keys and mouse input, one game tick at a time,
// no quicker or steadier than a person's hand.
#pragma once

#include "plan.h"

#include <cstdint>
#include <cstdio>

// How the hand plays a plan; hand_default() is a quick but human player.
struct hand_pace {
    int reaction_ticks;  // the least pause before each action; up to half as much again is added
    int wait_percent;    // every wait of the plan is played at this share of its length
    int beacon_offset;   // every beacon lands this many cells off, in a direction of its own
};

hand_pace hand_default();

struct play_result {
    int32_t saved, lost;
    int ticks;       // game ticks played, the last being the one that ended the level
    int tick_200;    // the tick on which the 200th gnome was saved; 0 when none was
    bool won;
    bool ended;      // false only when the time never ran out (a broken game)
    uint64_t checksum;
};

// Plays `level_number` from the game scene's enter to its end; `seed` also drives the hand's
// own wobble. Misses (a beacon that did not land, a fence that could not be laid) are reported
// on stderr with the plan's line.
play_result play_level(int level_number, const plan &p, const char *plan_name, long seed, hand_pace pace);

// The same a step at a time, for a player who decides as the level goes: starts the level,
// plays one action (`plan_name` and the action's line label the misses), tells whether the
// level is over, and plays on with hands off to its end.
void begin_level(int level_number, const char *plan_name, long seed, hand_pace pace);
void play_action(const plan_action &a);
bool level_ended();
play_result end_level(int level_number);

// Prints the map with the gnomes on it to stderr every so many seconds of play (0: never).
void trace_every(int seconds);

// Saves the screen, looking at the thick of the flock, after so many seconds of the next level.
void shoot_at(int seconds, const char *path);

// Writes the input of every tick to `f`: the tick, the pointer's x and y, the buttons, and the
// arrow keys held (1 left, 2 right, 4 up, 8 down).
void log_inputs(std::FILE *f);

// Saves such a picture every so many seconds of every level played, as DIR/frameNNNN.tga.
void film_every(int seconds, const char *dir);
