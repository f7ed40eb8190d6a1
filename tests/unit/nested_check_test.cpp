// Nested datafiles (the font, the gnome frames) reach Allegro's reader only when every count,
// size and range in them matches the bytes that are there.
#include "data/datafile_object.h"
#include "data/nested_check.h"

#include "datafile_bytes.h"
#include "folders.h"

#include <allegro.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

void put_word(bytes &out, int value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void put_tag(bytes &out, const char *tag) { out.insert(out.end(), tag, tag + 4); }

// A colour font of one range, first..last, each glyph w x h of the value 1.
bytes font_object(uint32_t first, uint32_t last, int w = 2, int h = 3, int depth = 8)
{
    bytes out;
    put_word(out, 0);  // the new format
    put_word(out, 1);  // one range
    out.push_back(uint8_t(depth));
    put_long(out, first);
    put_long(out, last);
    for (uint32_t c = first; c <= last && c < first + 16; c++) {
        put_word(out, w);
        put_word(out, h);
        out.insert(out.end(), size_t(w) * h, 1);
    }
    return out;
}

bytes bitmap_object(int depth, int w, int h, size_t pixel_bytes)
{
    bytes out;
    put_word(out, depth);
    put_word(out, w);
    put_word(out, h);
    out.insert(out.end(), size_t(w) * h * pixel_bytes, 7);
    return out;
}

TEST(NestedCheck, FontsPassOnlyWithRangesInOrderAndEveryGlyphWhole)
{
    const bytes good = font_object('a', 'c');
    bytes two_ranges = with(good, 3, 2);
    const bytes second = font_object('x', 'x');
    two_ranges.insert(two_ranges.end(), second.begin() + 4, second.end());
    const struct {
        const char *what;
        bytes font;
        bool sound;
    } cases[] = {
        {"three glyphs", good, true},
        {"two ranges", two_ranges, true},
        {"depth 0, the old way to say 8", font_object('a', 'c', 2, 3, 0), true},
        {"a range ending before it starts", font_object('c', 'a'), false},
        {"a range ending at 0xffffffff", with(with(with(with(good, 9, 0xff), 10, 0xff), 11, 0xff), 12, 0xff), false},
        {"more ranges than there are", with(good, 3, 2), false},
        {"no ranges", with(good, 3, 0), false},
        {"a mono range", font_object('a', 'c', 2, 3, 1), false},
        {"a 16-bit range", font_object('a', 'c', 2, 3, 16), false},
        {"an old fixed-size font", with(good, 1, 8), false},
        {"a glyph of width 0", font_object('a', 'a', 0, 3), false},
        {"a glyph of height 0", font_object('a', 'a', 2, 0), false},
        {"a glyph larger than the data", with(good, 13, 0x7f), false},
        {"the last glyph cut short", cut(good, 1), false},
        {"a byte after the last glyph", good + bytes{0}, false},
        {"nothing", {}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(font_object_is_sound(c.font.data(), c.font.size()), c.sound) << c.what;
}

TEST(NestedCheck, BitmapsPassOnlyWithAKnownDepthAndEveryPixel)
{
    const struct {
        const char *what;
        bytes bitmap;
        bool sound;
    } cases[] = {
        {"8-bit", bitmap_object(8, 3, 2, 1), true},
        {"16-bit", bitmap_object(16, 3, 2, 2), true},
        {"24-bit", bitmap_object(24, 3, 2, 3), true},
        {"32-bit, stored without alpha", bitmap_object(32, 3, 2, 3), true},
        {"32-bit with alpha", bitmap_object(-32, 3, 2, 4), true},
        {"the old 4-bit planes", bitmap_object(4, 16, 2, 1), false},
        {"depth 12", bitmap_object(12, 3, 2, 2), false},
        {"width 0", bitmap_object(8, 0, 2, 1), false},
        {"a pixel missing", cut(bitmap_object(24, 3, 2, 3), 1), false},
        {"a pixel too many", bitmap_object(8, 3, 2, 1) + bytes{0}, false},
        {"a height of 65535", with(with(bitmap_object(8, 3, 2, 1), 4, 0xff), 5, 0xff), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bitmap_object_is_sound(c.bitmap.data(), c.bitmap.size()), c.sound) << c.what;
}

// A nested datafile's own bytes: a count, then properties and objects as listed.
struct nested {
    bytes out;
    explicit nested(int32_t count) { put_long(out, uint32_t(count)); }
    nested &property(const std::string &text, int32_t size)
    {
        put_tag(out, "prop");
        put_tag(out, "NAME");
        put_long(out, uint32_t(size));
        out.insert(out.end(), text.begin(), text.end());
        return *this;
    }
    nested &object(const char *type, const bytes &data, int32_t size)
    {
        put_tag(out, type);
        put_long(out, uint32_t(size));
        put_long(out, uint32_t(size));
        out.insert(out.end(), data.begin(), data.end());
        return *this;
    }
    nested &object(const char *type, const bytes &data) { return object(type, data, int32_t(data.size())); }
};

// The nested datafile as "font.dat" inside a datafile file of its own, loaded as the game does.
struct NestedFile : testing::Test {
    const scratch_folder folder;
    const std::string path = folder.file("nested.dat");

    bool sound(const nested &n)
    {
        EXPECT_TRUE(write_bytes(path, datafile_holding("font.dat", "FILE", n.out)));
        return nested_datafile_is_sound((path + "#font.dat").c_str());
    }
};

TEST_F(NestedFile, TheWalkMatchesEveryCountAndSizeToTheBytesThere)
{
    const bytes font = font_object('a', 'c');
    const bytes frame = bitmap_object(24, 3, 2, 3);
    const struct {
        const char *what;
        nested file;
        bool sound;
    } cases[] = {
        {"a named font", nested(1).property("FONT_PCX", 8).object("FONT", font), true},
        {"two bitmaps", nested(2).object("BMP ", frame).property("f", 1).object("BMP ", frame), true},
        {"a count above the objects there", nested(2).object("FONT", font), false},
        {"a count of 0", nested(0).object("FONT", font), false},
        {"a negative count", nested(-1).object("FONT", font), false},
        {"a property of negative size", nested(1).property("", -1).object("FONT", font), false},
        {"a property longer than the file", nested(1).property("FONT", 4000), false},
        {"a sample", nested(1).object("SAMP", font), false},
        {"a nested datafile inside", nested(1).object("FILE", nested(1).object("FONT", font).out), false},
        {"an object larger than the file", nested(1).object("FONT", font, 100000), false},
        {"a font whose range ends before it starts", nested(1).object("FONT", font_object('c', 'a')), false},
        {"a bitmap of a depth the reader does not know", nested(1).object("BMP ", bitmap_object(7, 3, 2, 1)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sound(c.file), c.sound) << c.what;
}

TEST_F(NestedFile, ASoundFontLoadsAndAnUnsoundOneIsNotRead)
{
    ASSERT_TRUE(sound(nested(1).object("FONT", font_object('a', 'c'))));
    DATAFILE *d = load_nested_datafile((path + "#font.dat").c_str());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d[0].type, DAT_FONT);
    EXPECT_EQ(text_length(static_cast<FONT *>(d[0].dat), "abc"), 6);
    unload_datafile(d);

    ASSERT_FALSE(sound(nested(1).object("FONT", font_object('c', 'a'))));
    EXPECT_EQ(load_nested_datafile((path + "#font.dat").c_str()), nullptr);
}

}  // namespace
