// The text palettes' ramp: 0, then 2i - 1 for intensities 1..32, and black above.
#include "scene_loop/text.h"

#include <gtest/gtest.h>

TEST(TextPalettes, RampFillsOneChannelOrAllThree)
{
    fill_text_palettes();
    for (int i = 0; i < 256; i++) {
        // Intensity 1 gives 1, 17 gives 33 and 32 gives 63, the top of Allegro's 0 to 63 palette
        // range; 33 falls back to 0.
        const int v = i == 0 ? 0 : i <= 32 ? 2 * i - 1 : 0;
        SCOPED_TRACE(i);
        EXPECT_EQ(pal_red[i].r, v);
        // The components are unsigned, so a sum of 0 proves both are 0.
        EXPECT_EQ(pal_red[i].g + pal_red[i].b, 0);
        EXPECT_EQ(pal_green[i].g, v);
        EXPECT_EQ(pal_green[i].r + pal_green[i].b, 0);
        EXPECT_EQ(pal_grey[i].r, v);
        EXPECT_EQ(pal_grey[i].g, v);
        EXPECT_EQ(pal_grey[i].b, v);
        EXPECT_EQ(pal_red[i].filler + pal_green[i].filler + pal_grey[i].filler, 0);
    }
    EXPECT_EQ(pal_red[17].r, 33);
    EXPECT_EQ(pal_grey[32].r, 63);
}
