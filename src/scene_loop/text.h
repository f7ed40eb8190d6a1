// The three text palettes: every text is drawn with colour -1 through one of them.
#pragma once

#include <allegro.h>

extern PALETTE pal_red;
extern PALETTE pal_green;
extern PALETTE pal_grey;

// Entries 0..32 hold the ramp (63 * i) >> 5 in each palette's channel; the rest stay black.
void fill_text_palettes();
