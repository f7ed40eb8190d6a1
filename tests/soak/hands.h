// Headless play for the soak and allocation tests: a folder holding the datafile, Allegro
// without a display, and random hands on the keyboard and mouse through the scripted seam.
#pragma once

#include <cstdint>

// Allegro under SYSTEM_NONE at 16 bits, the working folder made to hold dat/marrowdale.dat
// (a link to the built one), the game font and text palettes; false with a message on failure.
bool start_headless(const char *datafile);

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
