// How hard a level is, as a player would recognise it: how often a newcomer wins it, how fast
// naive play loses it, and how much slack its plan leaves.
#pragma once

#include "hand.h"
#include "plan.h"

#include <cstdint>
#include <cstdio>

constexpr int MAX_SEEDS = 1000;

struct tally {
    int runs, won;
    int worst_saved;
    long worst_seed;
    int tick_200[MAX_SEEDS];  // 0 where the 200th gnome was never saved
    int end_tick[MAX_SEEDS];  // the tick the level ended
};

// Plays the plan once per seed; with `out` set, prints a line for each seed.
void play_seeds(int level_number, const plan &p, const char *plan_name, const long *seeds, int count,
                hand_pace pace, std::FILE *out, tally *t);

// The newcomer once per seed, and the learner's three attempts; with `out` set, a line for each
// seed. The counts of seeds won at the first attempt and within three.
void play_newcomers(int level_number, const long *seeds, int count, std::FILE *out, int *first, int *within_three);

// Where a player without a plan puts the beacon: the exit cell nearest to the start; -1 -1
// on a map without one.
void naive_beacon(int level_number, int32_t *x, int32_t *y);

// The level's figures over the seeds, on one line; see docs/levels.md.
void measure(int level_number, const plan &p, const char *plan_name, const long *seeds, int count, std::FILE *out);
