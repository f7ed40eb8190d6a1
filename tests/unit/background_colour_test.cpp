// The three background pictures are stored with only the colour bits that the game's 16-bit
// screen shows, and clearing the others changes no pixel on that screen.
#include "folders.h"

#include "data/datafile_object.h"
#include "data/picture_limit.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace {

// Every 24-bit colour converted to 16 bits by the library's blit (the conversion load_bitmap
// applies to a picture for the screen), once as it is and once with its low bits cleared (the 3
// lowest of red and blue, the 2 lowest of green): the two screens match pixel for pixel.
TEST(BackgroundColour, ClearedLowBitsLeaveEvery16BitPixelAsItWas)
{
    BITMAP *full = create_bitmap_ex(24, 4096, 4096);
    BITMAP *cleared = create_bitmap_ex(24, 4096, 4096);
    BITMAP *full16 = create_bitmap_ex(16, 4096, 4096);
    BITMAP *cleared16 = create_bitmap_ex(16, 4096, 4096);
    ASSERT_TRUE(full && cleared && full16 && cleared16);
    for (int c = 0; c < (1 << 24); c++) {
        const int r = c >> 16, g = (c >> 8) & 255, b = c & 255;
        putpixel(full, c & 4095, c >> 12, makecol24(r, g, b));
        putpixel(cleared, c & 4095, c >> 12, makecol24(r & 0xF8, g & 0xFC, b & 0xF8));
    }
    blit(full, full16, 0, 0, 0, 0, 4096, 4096);
    blit(cleared, cleared16, 0, 0, 0, 0, 4096, 4096);
    int apart = 0;
    for (int y = 0; y < 4096; y++)
        for (int x = 0; x < 4096; x++)
            apart += _getpixel16(full16, x, y) != _getpixel16(cleared16, x, y);
    EXPECT_EQ(apart, 0);
    destroy_bitmap(full);
    destroy_bitmap(cleared);
    destroy_bitmap(full16);
    destroy_bitmap(cleared16);
}

// The pictures in the built datafile, read as stored (24 bits, no conversion), carry nothing in
// those low bits.
TEST(BackgroundColour, StoredPicturesHoldNoBitsTheScreenDrops)
{
    set_color_conversion(COLORCONV_NONE);
    for (const char *name : {"title.tga", "menu.tga", "level.tga"}) {
        BITMAP *b = load_tga_object(packed_object(name).c_str(), BACKGROUND_LIMIT, COLORCONV_NONE);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_EQ(bitmap_color_depth(b), 24) << name;
        int dropped = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                const int c = _getpixel24(b, x, y);
                dropped += (getr24(c) & 7) || (getg24(c) & 3) || (getb24(c) & 7);
            }
        EXPECT_EQ(dropped, 0) << name << ": pixels with bits a 16-bit screen drops";
        destroy_bitmap(b);
    }
    set_color_conversion(COLORCONV_TOTAL);
}

}  // namespace
