// Plans: the player's actions for one level, read from a small text file.
#pragma once

#include <cstddef>

enum plan_verb { PLAN_VIEW, PLAN_BEACON, PLAN_FENCE, PLAN_WAIT };

struct plan_action {
    plan_verb verb;
    int x, y;       // the cell acted on (view, beacon) or where the fence starts
    int x2, y2;     // where the fence ends
    int seconds;    // wait
    int line;       // source line, for messages
    bool idea;      // one of the actions that carry the level's idea (written "idea fence ...")
};

constexpr int PLAN_MAX = 256;
// Cells a plan may name: the map (0..255) and one copy of it on either side, for "across the
// edge". Seconds a plan may name: an hour, longer than any level.
constexpr int PLAN_CELL_MIN = -256, PLAN_CELL_MAX = 511;
constexpr int PLAN_SECONDS_MAX = 3600;
// Larger than any plan: a file beyond it is refused before parsing.
constexpr std::size_t PLAN_MAX_BYTES = 1 << 20;

struct plan {
    plan_action actions[PLAN_MAX];
    int count;
};

// On failure writes "FILE:LINE: what" (or "FILE: what" when the file itself cannot be had)
// into err and returns false.
bool read_plan(const char *path, plan *p, char *err, int err_size);

// The same plan without the actions that carry the level's idea: what a player who has not
// understood it would do.
void drop_idea(plan *p);

// A whole number from `lowest` to `highest`, written in decimal with nothing after it, as plans
// and the command line write them; false for anything else, however large.
bool read_number(const char *text, long lowest, long highest, long *value);
