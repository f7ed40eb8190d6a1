// Cropping pictures to their visible pixels, and the upload's fallback without video memory.
#include "render/tiles.h"

#include <allegro.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct dot {
    int x, y;
};

// One picture and the crop it must yield: out_w and out_h are the crop's size, ox and oy the place
// of its top-left corner in the picture.
struct trim_case {
    const char *name;
    int w, h;
    std::vector<dot> dots;  // the visible pixels
    int out_w, out_h, ox, oy;
};

// Each visible pixel gets its own colour, so that a shifted or partial copy shows.
int dot_colour(int i) { return makecol(10 + 20 * i, 200 - 10 * i, 40 + 7 * i); }

std::string trim_capturing(BITMAP *bmp, int32_t &ox, int32_t &oy, BITMAP *&out)
{
    testing::internal::CaptureStdout();
    out = trim_bitmap(bmp, ox, oy);
    // The printed line may still sit in stdio's buffer, so it is flushed while the capture is on.
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(TrimBitmap, CropsToTheBoxOfVisiblePixelsAndKeepsThemInPlace)
{
    // In the first case the dots span x 3 to 6 and y 2 to 5, both ends included, so the crop is
    // 4x4 at (3, 2).
    const trim_case cases[] = {
        {"two pixels", 10, 8, {{3, 2}, {6, 5}}, 4, 4, 3, 2},
        {"bottom-right pixel", 10, 8, {{9, 7}}, 1, 1, 9, 7},
        {"four corners", 10, 8, {{0, 0}, {9, 0}, {0, 7}, {9, 7}}, 10, 8, 0, 0},
        {"one row", 7, 5, {{1, 4}, {5, 4}}, 5, 1, 1, 4},
    };
    for (const trim_case &c : cases) {
        SCOPED_TRACE(c.name);
        BITMAP *bmp = create_bitmap(c.w, c.h);
        // A new bitmap holds undefined pixels; filling it with the mask colour leaves only the
        // dots visible.
        clear_to_color(bmp, bitmap_mask_color(bmp));
        for (size_t i = 0; i < c.dots.size(); i++)
            putpixel(bmp, c.dots[i].x, c.dots[i].y, dot_colour(int(i)));

        // Starting from -1 shows that the offsets are really written, even where 0 is expected.
        int32_t ox = -1, oy = -1;
        BITMAP *out = nullptr;
        const std::string line = trim_capturing(bmp, ox, oy, out);

        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->w, c.out_w);
        EXPECT_EQ(out->h, c.out_h);
        EXPECT_EQ(ox, c.ox);
        EXPECT_EQ(oy, c.oy);
        char expected[64];
        snprintf(expected, sizeof expected, "Trimmed %d, %d to %d, %d.\n", c.w, c.h, c.out_w, c.out_h);
        EXPECT_EQ(line, expected);
        // getpixel returns packed values, so comparing them with dot_colour() needs a crop of the
        // depth that makecol packs for.
        EXPECT_EQ(bitmap_color_depth(out), 16);

        // Drawn at (ox, oy), the crop shows exactly the original visible pixels.
        int visible = 0;
        for (int y = 0; y < out->h; y++)
            for (int x = 0; x < out->w; x++)
                visible += getpixel(out, x, y) != bitmap_mask_color(out);
        // The count catches stray visible pixels, which looking up the dots alone would miss.
        EXPECT_EQ(visible, int(c.dots.size()));
        // The dot at (6, 5) with offset (3, 2) must be found at (3, 3) in the crop.
        for (size_t i = 0; i < c.dots.size(); i++)
            EXPECT_EQ(getpixel(out, c.dots[i].x - ox, c.dots[i].y - oy), dot_colour(int(i))) << "dot " << i;
        destroy_bitmap(out);
    }
}

TEST(TrimBitmap, APictureWithNothingVisibleBecomesOneTransparentPixel)
{
    // With no visible pixel there is no box to crop to; the result must still be a real bitmap,
    // 1x1 and at offset (0, 0).
    BITMAP *bmp = create_bitmap(10, 8);
    clear_to_color(bmp, bitmap_mask_color(bmp));
    int32_t ox = -1, oy = -1;
    BITMAP *out = nullptr;
    const std::string line = trim_capturing(bmp, ox, oy, out);

    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->w, 1);
    EXPECT_EQ(out->h, 1);
    EXPECT_EQ(getpixel(out, 0, 0), bitmap_mask_color(out));
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 0);
    EXPECT_EQ(line, "Trimmed 10, 8 to 1, 1.\n");
    destroy_bitmap(out);
}

// Tests run without a display: the picture stays in system memory, untouched and unannounced.
TEST(UploadBitmap, WithoutVideoMemoryKeepsTheMemoryPictureSilently)
{
    BITMAP *bmp = create_bitmap(3, 2);
    clear_to_color(bmp, makecol(1, 2, 3));
    testing::internal::CaptureStdout();
    BITMAP *out = upload_bitmap(bmp);
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Both pointers name one bitmap, so the single destroy_bitmap below frees it.
    EXPECT_EQ(out, bmp);
    EXPECT_EQ(getpixel(out, 2, 1), makecol(1, 2, 3));
    destroy_bitmap(out);
}

}  // namespace
