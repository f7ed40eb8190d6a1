// The text palettes: a 33-step ramp in one channel (red, green) or all three (grey).
#include "scene_loop/text.h"

PALETTE pal_red;
PALETTE pal_green;
PALETTE pal_grey;

// 0, 1, 3, 5, ..., 61, 63: the font's intensities 0..32 spread over the 6-bit DAC range.
static unsigned char ramp(int i)
{
    return (unsigned char)((63 * i) >> 5);
}

void fill_text_palettes()
{
    for (int i = 0; i <= 32; i++)
        pal_red[i] = RGB{ramp(i), 0, 0, 0};
    for (int i = 0; i <= 32; i++)
        pal_grey[i] = RGB{ramp(i), ramp(i), ramp(i), 0};
    for (int i = 0; i <= 32; i++)
        pal_green[i] = RGB{0, ramp(i), 0, 0};
}
