// Plans: the player's actions for one level, read from a small text file.
#pragma once

enum plan_verb { PLAN_VIEW, PLAN_BEACON, PLAN_FENCE, PLAN_WAIT };

struct plan_action {
    plan_verb verb;
    int x, y;       // the cell acted on (view, beacon) or where the fence starts
    int x2, y2;     // where the fence ends
    int seconds;    // wait
    int line;       // source line, for messages
};

constexpr int PLAN_MAX = 256;

struct plan {
    plan_action actions[PLAN_MAX];
    int count;
};

// On failure writes "FILE:LINE: what" into err and returns false.
bool read_plan(const char *path, plan *p, char *err, int err_size);
