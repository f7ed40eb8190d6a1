// Helpers for tests of what a scene draws: a small colour font and frame comparisons.
#pragma once

#include <allegro.h>

// A colour font made from the built-in 8x8 one: glyph pixels 32, a shadow of 16 to their right,
// so that every text shows which palette it went through. Made once, kept for the run.
FONT *test_colour_font();

// Pixels that differ between two bitmaps of the same size.
int different_pixels(BITMAP *a, BITMAP *b);

// Which colour channels the non-black pixels of a rectangle use: 1 red, 2 green, 4 blue.
int channels_in(BITMAP *bmp, int x0, int y0, int x1, int y1);

enum { RED = 1, GREEN = 2, BLUE = 4, GREY = RED | GREEN | BLUE };
