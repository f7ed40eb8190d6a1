// Random hands on the keyboard and mouse through the scripted seam, for the soak and the
// allocation test.
#pragma once

#include <cstdint>

// A small fixed-state generator, so that a seed replays a run exactly.
struct dice {
    uint64_t state;
    uint32_t next();
    int below(int n) { return int(next() % uint32_t(n)); }
    bool one_in(int n) { return below(n) == 0; }
};

// What one tick of random input put into the seam.
struct hands_report {
    bool esc;  // Esc went into the key buffer this tick
};

// Fills the seam for the next tick: arrow keys and buttons that stay held for a while, the
// pointer mostly still but sometimes on an edge, a corner or off the screen, mickeys, and
// now and then keys in the buffer. Esc comes about once in `esc_odds` ticks (0: never).
hands_report random_hands(dice &d, int esc_odds);
