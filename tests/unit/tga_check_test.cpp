// The TGA check lets through only what Allegro's reader reads whole and inside its bitmap, and
// a picture that passes loads with the pixels it holds, run-length coded or not.
#include "data/datafile_object.h"
#include "data/tga_check.h"

#include "datafile_bytes.h"
#include "folders.h"

#include <allegro.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

constexpr int W = 3, H = 2;  // every picture below is 3x2

// The 18-byte header of a 3x2 picture; a colour map, when there is one, is 24-bit.
bytes header(int type, int map_length, int depth)
{
    const bool mapped = map_length > 0;
    return {0, uint8_t(mapped), uint8_t(type), 0, 0, uint8_t(map_length), uint8_t(map_length >> 8),
            uint8_t(mapped ? 24 : 0), 0, 0, 0, 0, W, 0, H, 0, uint8_t(depth), 0};
}

bytes map_of(int entries) { return bytes(size_t(entries) * 3, 0x40); }

// Plain colour-mapped, a map of 4 colours: the rows 0 0 2 and 3 1 1, the bottom one first.
const bytes pixels = {0, 0, 2, 3, 1, 1};
bytes mapped(int map_length = 4) { return header(1, map_length, 8) + map_of(map_length) + pixels; }

// The same rows run-length coded: a run of two 0s and a raw 2; a raw 3 and a run of two 1s.
bytes coded(const bytes &rows = {0x81, 0, 0x00, 2, 0x00, 3, 0x81, 1}) { return header(9, 4, 8) + map_of(4) + rows; }

TEST(TgaCheck, PassesWhatTheReaderReadsWholeAndRefusesTheRest)
{
    const struct {
        const char *what;
        bytes picture;
        bool sound;
    } cases[] = {
        {"colour-mapped", mapped(), true},
        {"a full 256-entry map", mapped(256), true},
        {"a footer after the pixels", mapped() + bytes{1, 2, 3}, true},
        {"an ID field before the map", with(header(1, 4, 8), 0, 2) + bytes{'h', 'i'} + map_of(4) + pixels, true},
        {"true colour, 24-bit", header(2, 0, 24) + bytes(W * H * 3), true},
        {"true colour, 16-bit", header(2, 0, 16) + bytes(W * H * 2), true},
        {"grey", header(3, 0, 8) + bytes(W * H, 200), true},
        {"run-length coded", coded(), true},
        {"run-length coded true colour", header(10, 0, 32) + bytes{0x82, 1, 2, 3, 4, 0x82, 5, 6, 7, 8}, true},

        {"a map of 257 entries (the reader's array holds 256)", mapped(257), false},
        {"a map of 65535 entries", with(with(mapped(), 5, 0xff), 6, 0xff), false},
        {"a map of no entries", with(mapped(), 5, 0), false},
        {"a map starting at entry 1", with(mapped(), 3, 1), false},
        {"15-bit map entries (the reader skips them)", with(mapped(), 7, 15), false},
        {"a mapped picture without a map", with(mapped(), 1, 0), false},
        {"a map type the reader refuses", with(mapped(), 1, 2), false},
        {"a mapped picture of 16-bit pixels", with(mapped(), 16, 16), false},
        {"true colour with a map", with(header(2, 0, 24) + bytes(W * H * 3), 1, 1), false},
        {"true colour with a map length but no map", with(header(2, 0, 24) + bytes(W * H * 3), 5, 4), false},
        {"true colour of 8-bit pixels", header(2, 0, 8) + bytes(W * H), false},
        {"grey of 16-bit pixels", header(3, 0, 16) + bytes(W * H * 2), false},
        {"no image data (type 0)", with(mapped(), 2, 0), false},
        {"image type 4", with(mapped(), 2, 4), false},
        {"image type 0x21", with(mapped(), 2, 0x21), false},
        {"width 0", with(mapped(), 12, 0), false},
        {"height 0", with(mapped(), 14, 0), false},
        {"a width of 65535", with(with(mapped(), 12, 0xff), 13, 0xff), false},
        {"a header cut to 17 bytes", cut(header(3, 0, 8), 1), false},
        {"the map cut short", header(1, 4, 8) + map_of(3), false},
        {"the pixels cut by one byte", cut(mapped(), 1), false},
        {"an ID longer than what follows", with(mapped(), 0, 200), false},
        {"a colour index beyond the map", with(mapped(), 18 + 12 + 5, 4), false},

        {"a run past its row's end", coded({0x83, 0, 0x00, 3, 0x81, 1}), false},
        {"a raw packet past its row's end", coded({0x03, 0, 0, 2, 3, 0x81, 1}), false},
        {"the last row missing", coded({0x81, 0, 0x00, 2}), false},
        {"the stream cut inside its last packet", cut(coded(), 1), false},
        {"a run without its value", coded({0x81, 0, 0x00, 2, 0x82}), false},
        {"a run of a colour beyond the map", coded({0x81, 9, 0x00, 2, 0x00, 3, 0x81, 1}), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tga_is_sound(c.picture.data(), c.picture.size()), c.sound) << c.what;
}

// A picture file of its own: load_tga_object reads plain files as it reads datafile objects.
BITMAP *load_bytes(const bytes &picture)
{
    const scratch_folder folder;
    EXPECT_TRUE(write_bytes(folder.file("picture.tga"), picture));
    return load_tga_object(folder.file("picture.tga").c_str());
}

TEST(TgaCheck, CodedAndPlainPicturesLoadWithTheSamePixelsAndRefusedOnesNotAtAll)
{
    set_color_conversion(COLORCONV_NONE);
    for (const bytes &picture : {mapped(), coded()}) {
        BITMAP *b = load_bytes(picture);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(bitmap_color_depth(b), 8);
        for (int row = 0; row < H; row++)
            for (int x = 0; x < W; x++)
                EXPECT_EQ(getpixel(b, x, H - 1 - row), pixels[row * W + x]) << x << "," << row;
        destroy_bitmap(b);
    }
    EXPECT_EQ(load_bytes(with(mapped(), 6, 1)), nullptr);
    set_color_conversion(COLORCONV_TOTAL);
}

}  // namespace
