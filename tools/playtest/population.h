// A population of players: how many of them win a level at the first attempt and within three,
// by style and by patience. These shares are the level's difficulty (docs/levels.md).
#pragma once

#include "newcomer.h"

#include <cstdio>

enum player_style { FIRST_TIMER, CARELESS, LEARNER, STYLE_COUNT };

// Member `number` of the population: its style, its patience, its hand and its game's seed, all
// drawn from the number alone, so that member 1001 is the same player at every run.
struct member {
    long number;
    player_style style;
    player_traits traits;
    long seed;
};
member draw_member(long number);

// The attempt on which the member wins, 1 to 3, or 0. The first-timer and the careless player
// play once; the learner up to three times, each attempt using what the lost ones showed.
int member_wins_at(int level_number, const member &m);

// Plays members first .. first + count - 1 and prints a line for each, then the shares won at the
// first attempt and within three, overall, by style and by thirds of patience.
void play_population(int level_number, long first, int count, std::FILE *out);
