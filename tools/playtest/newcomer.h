// A player who meets a level for the first time: plays it from what the screen shows and what
// the earlier levels taught, with no plan made for it. A second kind learns from a lost attempt
// and tries again, up to three times.
#pragma once

#include "hand.h"
#include "terrain.h"

#include <cstdio>

// What the lost attempts so far showed the player.
struct attempt_memory {
    bool died_in[TRAP_FIELDS_MAX];  // trap fields (in find_trap_fields order) that took gnomes
    int gather_percent;             // how much of the flock to wait for at each leg
    pixel left_behind[16];          // where gnomes were left standing in a pocket off the way
    int pockets;
};

// How one player plays, apart from what it knows: the longest it watches the flock come to the
// beacon before moving it on (seconds), and its hand (reaction, aim).
struct player_traits {
    int patience_seconds;
    hand_pace pace;
};

// The newcomer of docs/levels.md: a minute's patience and a quick hand.
player_traits newcomer_traits();

// One attempt at `level_number`: looks along the way first, then leads the flock a leg at a
// time, fences the trap fields beside each leg as the flock nears them, watches in rounds of
// a few seconds until most of the flock has come, and fences a field as soon as it sees gnomes die in it; from the
// level that teaches dams on, it dams a bay as soon as it sees a group of gnomes drift into it. With `learned` it also
// fences where gnomes died before, at once, dams the pockets where they were left, and waits
// longer if they were left behind. `seen` (may be null) receives what this attempt showed.
play_result play_newcomer(int level_number, long seed, const attempt_memory *learned, attempt_memory *seen,
                          const player_traits &traits);

// A careless attempt: the beacon straight onto the exit nearest to the start, and one wall, the
// side of the trap field that the straight way there passes closest to, if any; then it watches.
play_result play_careless(int level_number, long seed, const player_traits &traits);

// Writes every action of the attempts that follow to `f` as a plan would have it (null: none),
// a designer's first draft of a level's plan.
void sketch_to(std::FILE *f);

// A fresh memory: nothing seen yet.
attempt_memory first_attempt();

// Attempts until one wins, at most `attempts`; the number of the winning one, 0 if none. Each
// attempt is a new game, seeded from `seed` and the attempt's number; with `learning` each one
// uses what the lost ones before it showed. `last` (may be null) receives the last attempt's
// result: the winning one's, if one won.
int attempts_to_win(int level_number, long seed, int attempts, bool learning = true,
                    const player_traits &traits = newcomer_traits(), play_result *last = nullptr);
