// The TGA check passes exactly what Allegro's reader reads as the picture the bytes describe,
// within the size the game can use; a picture that passes loads with the pixels it holds.
#include "data/datafile_object.h"
#include "data/memory_packfile.h"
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

constexpr int W = 3, H = 2;  // every picture of the first table is 3x2

// The 18-byte header of a 3x2 picture; a colour map, when there is one, is 24-bit.
bytes header(int type, int map_length, int depth)
{
    const bool mapped = map_length > 0;
    return {0, uint8_t(mapped), uint8_t(type), 0, 0, uint8_t(map_length), uint8_t(map_length >> 8),
            uint8_t(mapped ? 24 : 0), 0, 0, 0, 0, W, 0, H, 0, uint8_t(depth), 0};
}

// A 24-bit colour map whose entries all differ, so that a shifted index shows.
bytes map_of(int entries)
{
    bytes out;
    for (int i = 0; i < entries; i++)
        out.insert(out.end(), {uint8_t(i * 7 + 1), uint8_t(i * 5 + 2), uint8_t(i * 3 + 3)});
    return out;
}

// Plain colour-mapped, a map of 4 colours: the rows 0 0 2 and 3 1 1, the bottom one first.
const bytes pixels = {0, 0, 2, 3, 1, 1};
bytes mapped(int map_length = 4) { return header(1, map_length, 8) + map_of(map_length) + pixels; }

// The same rows run-length coded: a run of two 0s and a raw 2; a raw 3 and a run of two 1s.
bytes coded(const bytes &rows = {0x81, 0, 0x00, 2, 0x00, 3, 0x81, 1}) { return header(9, 4, 8) + map_of(4) + rows; }

bytes true_colour(int depth)
{
    bytes out = header(2, 0, depth);
    for (int i = 0; i < W * H * depth / 8; i++)
        out.push_back(uint8_t(i * 11 + 5));
    return out;
}

// What Allegro's reader makes of the bytes, unchecked: the size and every pixel at 24 bits, or
// nothing when it refuses them.
std::vector<int> allegro_reads(const bytes &picture)
{
    memory_file m{picture.data(), long(picture.size()), 0};
    PACKFILE *f = open_memory_packfile(m);
    BITMAP *b = load_tga_pf(f, nullptr);
    pack_fclose(f);
    if (!b)
        return {};
    std::vector<int> seen{b->w, b->h};
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            seen.push_back(getpixel(b, x, y));
    destroy_bitmap(b);
    return seen;
}

enum reader_result {
    READS,     // the picture the bytes describe
    MISREADS,  // a picture, but not that one
    REFUSES,   // none
    NOT_RUN,   // would write outside its memory, or show memory it never wrote: not tried here
};

TEST(TgaCheck, PassesExactlyWhatTheReaderReadsRight)
{
    const int depth = get_color_depth();
    set_color_depth(24);
    set_color_conversion(COLORCONV_TOTAL);
    const bytes plain = mapped(), top_down = with(coded({0x81, 0, 0x00, 2, 0x00, 3, 0x81, 1}), 17, 0x20);
    const struct {
        const char *what;
        bytes picture;
        reader_result reader;
        bytes means;  // a picture that describes the same, for READS and MISREADS
        bool sound;
    } cases[] = {
        {"colour-mapped", plain, READS, plain, true},
        {"a full 256-entry map", mapped(256), READS, mapped(256), true},
        {"a footer after the pixels", plain + bytes{1, 2, 3}, READS, plain, true},
        {"an ID field before the map", with(header(1, 4, 8), 0, 2) + bytes{'h', 'i'} + map_of(4) + pixels, READS, plain, true},
        {"a map said to start at entry 1", with(plain, 3, 1), READS, plain, true},
        {"32-bit map entries", with(header(1, 4, 8), 7, 32) + bytes{1, 2, 3, 0, 8, 7, 6, 0, 15, 12, 9, 0, 22, 17, 12, 0} + pixels,
         READS, plain, true},
        {"true colour, 24-bit", true_colour(24), READS, true_colour(24), true},
        {"true colour, 16-bit", true_colour(16), READS, true_colour(16), true},
        {"true colour, 32-bit", true_colour(32), READS, true_colour(32), true},
        {"true colour with a map entry size but no map", with(true_colour(24), 7, 24), READS, true_colour(24), true},
        {"true colour with a map length but no map", with(true_colour(24), 5, 4), READS, true_colour(24), true},
        {"grey", header(3, 0, 8) + bytes(W * H, 200), READS, header(3, 0, 8) + bytes(W * H, 200), true},
        {"run-length coded", coded(), READS, plain, true},
        {"run-length coded, rows top down", top_down, READS, with(header(1, 4, 8), 17, 0x20) + map_of(4) + pixels, true},
        {"run-length coded true colour", header(10, 0, 32) + bytes{0x82, 1, 2, 3, 4, 0x82, 5, 6, 7, 8}, READS,
         header(2, 0, 32) + bytes{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8, 5, 6, 7, 8}, true},
        {"image type 0x21, no TGA type (the reader takes it for 1)", with(plain, 2, 0x21), READS, plain, false},

        {"15-bit map entries (the reader skips the map)", with(plain, 7, 15), MISREADS, plain, false},
        {"a run past the end of the top row, into the next", with(coded({0x83, 0, 0x81, 1, 0x00, 9}), 17, 0x20), MISREADS,
         with(header(1, 4, 8), 17, 0x20) + map_of(4) + bytes{0, 0, 0, 0, 1, 1}, false},

        {"a map type the reader refuses", with(plain, 1, 2), REFUSES, {}, false},
        {"a mapped picture without a map", with(plain, 1, 0), REFUSES, {}, false},
        {"a mapped picture of 16-bit pixels", with(plain, 16, 16), REFUSES, {}, false},
        {"true colour with a map", with(true_colour(24), 1, 1), REFUSES, {}, false},
        {"true colour of 8-bit pixels", header(2, 0, 8) + bytes(W * H), REFUSES, {}, false},
        {"grey of 16-bit pixels", header(3, 0, 16) + bytes(W * H * 2), REFUSES, {}, false},
        {"no image data (type 0)", with(plain, 2, 0), REFUSES, {}, false},
        {"image type 4", with(plain, 2, 4), REFUSES, {}, false},

        {"a map of 257 entries (the reader's array holds 256)", mapped(257), NOT_RUN, {}, false},
        {"a map of 65535 entries", with(with(plain, 5, 0xff), 6, 0xff), NOT_RUN, {}, false},
        {"a map of no entries (no colour is set)", with(plain, 5, 0), NOT_RUN, {}, false},
        {"a colour index beyond the map (a colour never set)", with(plain, 18 + 12 + 5, 4), NOT_RUN, {}, false},
        {"width 0", with(plain, 12, 0), NOT_RUN, {}, false},
        {"height 0", with(plain, 14, 0), NOT_RUN, {}, false},
        {"a header cut to 17 bytes", cut(header(3, 0, 8), 1), NOT_RUN, {}, false},
        {"the map cut short", header(1, 4, 8) + map_of(3), NOT_RUN, {}, false},
        {"the pixels cut by one byte", cut(plain, 1), NOT_RUN, {}, false},
        {"an ID longer than what follows", with(plain, 0, 200), NOT_RUN, {}, false},
        {"a run past the end of the bottom row, the last in memory", coded({0x83, 0, 0x00, 3, 0x81, 1}), NOT_RUN, {}, false},
        {"a raw packet past its row's end", coded({0x03, 0, 0, 2, 3, 0x81, 1}), NOT_RUN, {}, false},
        {"the last row missing", coded({0x81, 0, 0x00, 2}), NOT_RUN, {}, false},
        {"the stream cut inside its last packet", cut(coded(), 1), NOT_RUN, {}, false},
        {"a run without its value", coded({0x81, 0, 0x00, 2, 0x82}), NOT_RUN, {}, false},
        {"a run of a colour beyond the map", coded({0x81, 9, 0x00, 2, 0x00, 3, 0x81, 1}), NOT_RUN, {}, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(tga_is_sound(c.picture.data(), c.picture.size(), TILE_LIMIT), c.sound) << c.what;
        if (c.sound) {
            EXPECT_EQ(c.reader, READS) << c.what << ": passed, but the reader does not read it right";
        }
        if (c.reader == NOT_RUN)
            continue;
        const std::vector<int> seen = allegro_reads(c.picture);
        if (c.reader == REFUSES) {
            EXPECT_TRUE(seen.empty()) << c.what << ": the reader read it";
            continue;
        }
        const std::vector<int> meant = allegro_reads(c.means);
        ASSERT_FALSE(meant.empty()) << c.what << ": the picture it means does not load";
        EXPECT_EQ(seen == meant, c.reader == READS) << c.what;
    }
    set_color_depth(depth);
}

// A grey picture w x h whose pixels are all there, or only its header.
bytes grey(int w, int h, bool with_pixels = true)
{
    bytes out{0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 8, 0};
    if (with_pixels)
        out.resize(out.size() + size_t(w) * h, 100);
    return out;
}

// Run-length coded true colour: only the header, then one packet. The check refuses these on
// their size alone; Allegro would size their bitmaps in a 32-bit int (32768 x 32768 x 4 wraps to 0).
bytes huge_coded(int w, int h, int depth) { return with(with(grey(w, h, false), 2, 10), 16, uint8_t(depth)) + bytes{0xff, 1, 2, 3, 4}; }

TEST(TgaCheck, RefusesPicturesLargerThanTheirKindCanUse)
{
    const picture_limit small{4, 8};
    const struct {
        const char *what;
        bytes picture;
        picture_limit limit;
        bool sound;
    } cases[] = {
        {"4x2, at both limits", grey(4, 2), small, true},
        {"5x1, a side too long", grey(5, 1), small, false},
        {"3x3, one pixel too many", grey(3, 3), small, false},
        {"a 1280x960 background", grey(1280, 960), BACKGROUND_LIMIT, true},
        {"a 1281x1 background", grey(1281, 1), BACKGROUND_LIMIT, false},
        {"a 1280x961 background", grey(1280, 961), BACKGROUND_LIMIT, false},
        {"a 128x128 map", grey(128, 128), MAP_LIMIT, true},
        {"a 129x64 map", grey(129, 64), MAP_LIMIT, false},
        {"a 512x512 tile", grey(512, 512), TILE_LIMIT, true},
        {"a 4096x4096 tile", grey(4096, 4096), TILE_LIMIT, false},
        {"a 64x64 pointer", grey(64, 64), POINTER_LIMIT, true},
        {"a 65x1 pointer", grey(65, 1), POINTER_LIMIT, false},
        {"32-bit, 32768x32768, run-length coded", huge_coded(32768, 32768, 32), BACKGROUND_LIMIT, false},
        {"16-bit, 65535x32769, run-length coded", huge_coded(65535, 32769, 16), BACKGROUND_LIMIT, false},
        {"24-bit, 62571x45761, run-length coded", huge_coded(62571, 45761, 24), BACKGROUND_LIMIT, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tga_is_sound(c.picture.data(), c.picture.size(), c.limit), c.sound) << c.what;
}

// A picture file of its own: load_tga_object reads plain files as it reads datafile objects.
BITMAP *load_bytes(const bytes &picture)
{
    const scratch_folder folder;
    EXPECT_TRUE(write_bytes(folder.file("picture.tga"), picture));
    return load_tga_object(folder.file("picture.tga").c_str(), TILE_LIMIT, COLORCONV_NONE);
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
