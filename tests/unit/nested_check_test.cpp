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

// Writes the low 16 bits, high byte first. A negative value comes out in two's complement, which
// is how a depth of -32 (0xff 0xe0) or stereo bits of -16 reach the data.
void put_word(bytes &out, int value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// Copies exactly four characters and no ending zero, so a shorter name needs padding, as in "BMP
// ".
void put_tag(bytes &out, const char *tag) { out.insert(out.end(), tag, tag + 4); }

// A colour font of one range, first..last, each glyph w x h of the value 1.
bytes font_object(uint32_t first, uint32_t last, int w = 2, int h = 3, int depth = 8)
{
    // The cases below patch single bytes of this layout: format at 0, range count at 2, depth at
    // 4, first at 5, last at 9, and the first glyph's width at 13 and height at 15. A change of
    // order here makes those offsets hit other fields.
    bytes out;
    put_word(out, 0);  // the new format
    put_word(out, 1);  // one range
    out.push_back(uint8_t(depth));
    put_long(out, first);
    put_long(out, last);
    // A range that ends before it starts gets no glyphs at all, and the cap of 16 keeps a huge
    // range from filling memory. 'a' to 'c' at 2 x 3 gives 13 + 3 * (4 + 6) = 43 bytes.
    for (uint32_t c = first; c <= last && c < first + 16; c++) {
        put_word(out, w);
        put_word(out, h);
        out.insert(out.end(), size_t(w) * h, 1);
    }
    return out;
}

// The bytes per pixel are given apart from the depth because the depth doesn't settle them: a
// depth of 32 is stored with 3 bytes a pixel, -32 with 4. The header takes 6 bytes, with the
// height at offsets 4 and 5.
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
    // The second font's first four bytes, its format and range count, are left out, since one
    // header serves both ranges; the count in it was raised to 2 above.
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
    // Most unsound cases change one thing in a font that is otherwise whole. Setting byte 13 to
    // 0x7f, for example, turns the first glyph's width from 2 into 0x7f02 = 32514, so its 3 rows
    // would need 97542 bytes where the whole font has 43.
    for (const auto &c : cases)
        EXPECT_EQ(font_object_is_sound(c.font.data(), c.font.size()), c.sound) << c.what;
}

TEST(NestedCheck, BitmapsPassOnlyWithAKnownDepthEveryPixelAndWithinTheirLimit)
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
        {"as large as a frame may be", bitmap_object(8, 320, 256, 1), true},
        {"one row more", bitmap_object(8, 320, 257, 1), false},
        {"the old 4-bit planes", bitmap_object(4, 16, 2, 1), false},
        {"depth 12", bitmap_object(12, 3, 2, 2), false},
        {"width 0", bitmap_object(8, 0, 2, 1), false},
        {"a pixel missing", cut(bitmap_object(24, 3, 2, 3), 1), false},
        {"a pixel too many", bitmap_object(8, 3, 2, 1) + bytes{0}, false},
        {"a height of 65535", with(with(bitmap_object(8, 3, 2, 1), 4, 0xff), 5, 0xff), false},
    };
    // The size cases lie on both sides of the limit: 320 x 256 passes and 320 x 257 fails although
    // every pixel is there. The data must also match exactly, so one byte too many fails just like
    // one missing.
    for (const auto &c : cases)
        EXPECT_EQ(bitmap_object_is_sound(c.bitmap.data(), c.bitmap.size(), FRAME_LIMIT), c.sound) << c.what;
}

// A nested datafile's own bytes: a count, then properties and objects as listed.
struct nested {
    bytes out;
    // The count is only what the datafile claims. Nothing ties it to the objects added afterwards,
    // so a case can claim too many, none or a negative number.
    explicit nested(int32_t count) { put_long(out, uint32_t(count)); }
    // The size is passed apart from the text so that a case can lie about it, for example 4000 for
    // the four bytes of "FONT". property_of below writes the true size.
    nested &property(const std::string &text, int32_t size)
    {
        put_tag(out, "prop");
        put_tag(out, "NAME");
        put_long(out, uint32_t(size));
        out.insert(out.end(), text.begin(), text.end());
        return *this;
    }
    nested &property_of(const char *kind, const std::string &text)
    {
        put_tag(out, "prop");
        put_tag(out, kind);
        put_long(out, uint32_t(text.size()));
        out.insert(out.end(), text.begin(), text.end());
        return *this;
    }
    nested &properties(int count, size_t each)
    {
        for (int i = 0; i < count; i++)
            property_of("XTRA", std::string(each, 'p'));
        return *this;
    }
    // The size goes out twice, first as the bytes stored and then as the bytes they give. Equal
    // and positive, the two mark plain data; packed writes the second one negated. A size that
    // differs from the data makes a cut or overlong object.
    nested &object(const char *type, const bytes &data, int32_t size)
    {
        put_tag(out, type);
        put_long(out, uint32_t(size));
        put_long(out, uint32_t(size));
        out.insert(out.end(), data.begin(), data.end());
        return *this;
    }
    nested &object(const char *type, const bytes &data) { return object(type, data, int32_t(data.size())); }
    // An object stored as a packed chunk: the stream, then how many bytes it unpacks to.
    nested &packed(const char *type, const bytes &stream, int32_t unpacked)
    {
        put_tag(out, type);
        put_long(out, uint32_t(stream.size()));
        // The minus sign is what marks the chunk as packed; the number behind it is the unpacked
        // size.
        put_long(out, uint32_t(-unpacked));
        out.insert(out.end(), stream.begin(), stream.end());
        return *this;
    }
    nested &packed(const char *type, const bytes &data)  // every byte a literal
    {
        return packed(type, packed_stream(literals(data)), int32_t(data.size()));
    }
};

// A packed stream that unpacks to `b`, its first three bytes copied from the ring's unset end.
bytes packed_from_unset_ring(const bytes &b)
{
    // The copy stands in for the first three bytes, so the stream still unpacks to b.size() bytes
    // and the claimed size is right. Only the read of unset ring bytes is left as a reason to
    // refuse it. Needs at least three bytes in b.
    std::vector<packed_item> items = literals(bytes(b.begin() + 3, b.end()));
    items.insert(items.begin(), copy_from(4090, 3));
    return packed_stream(items);
}

// A sample as the datafile stores it: bits (negative for stereo), frequency, frames, then the data.
bytes sample_object(int bits, uint32_t frames, size_t data_bytes)
{
    // The data length is independent of the frames, so the two can disagree. Four frames of 16-bit
    // stereo need 4 * 2 * 2 = 16 bytes.
    bytes out;
    put_word(out, bits);
    put_word(out, 11025);
    put_long(out, frames);
    out.insert(out.end(), data_bytes, 0x80);
    return out;
}

// A MIDI tune: divisions, then 32 tracks, each a length and its bytes; the first track `first`
// bytes long (claiming `claimed`), the others empty.
bytes midi_object(int32_t claimed, size_t first)
{
    // With 6 claimed for 5 bytes, the first track swallows a byte of the next length. The lengths
    // after it still read as 0, and the tune runs out one byte short in the last of them.
    bytes out;
    put_word(out, 96);
    put_long(out, uint32_t(claimed));
    out.insert(out.end(), first, 0x90);
    for (int track = 1; track < 32; track++)
        put_long(out, 0);
    return out;
}

// A datafile nested `depth` levels deep, a font at the bottom.
nested nested_in(int depth, const bytes &font)
{
    // The datafile that holds the font is level 1 and each pass wraps one more around it, so a
    // depth of 8 means seven FILE objects above the font.
    nested n = nested(1).object("FONT", font);
    for (int level = 1; level < depth; level++)
        n = nested(1).object("FILE", n.out);
    return n;
}

// A packed stream of `copies` copies of 18 bytes from the ring's cleared part: zeros, about
// nine for each byte stored.
bytes packed_zeros(int copies) { return packed_stream(std::vector<packed_item>(size_t(copies), copy_from(0, 18))); }

// The nested datafile's bytes, checked as the loader checks them.
bool sound(const nested &n) { return nested_datafile_is_sound(n.out.data(), n.out.size(), FRAME_LIMIT); }

TEST(NestedCheck, TheWalkMatchesEveryCountAndSizeToTheBytesThereAndAnyWholeObjectFollows)
{
    const bytes font = font_object('a', 'c');
    const bytes frame = bitmap_object(24, 3, 2, 3);
    const bytes palette(256 * 3, 9);
    // Rounded down to whole copies: 5242880 / 18 gives 291271, which unpack to 5242878 bytes. One
    // such object passes and two in one datafile don't, so the limit is on the sum of what the
    // objects unpack to.
    const int copies = (5 << 20) / 18;  // 5 MB of zeros
    const bytes zeros = packed_zeros(copies);
    // The property cases sit on their limits: 64 * 64 = 4096 bytes pass and 4000 + 97 = 4097 fail;
    // 64 properties pass and 65 fail, and the number starts again at each object. Sprites of the
    // refused types carry a sound frame's bytes, so it is the type that is refused. The 321 x 1
    // bitmap has few pixels but is too wide, so a small area doesn't excuse a long side.
    const struct {
        const char *what;
        // Held by value, because the building calls return a reference to a temporary that is gone
        // once the table is made.
        nested file;
        bool sound;
    } cases[] = {
        {"a named font", nested(1).property("FONT_PCX", 8).object("FONT", font), true},
        {"two bitmaps", nested(2).object("BMP ", frame).property("f", 1).object("BMP ", frame), true},
        {"a font, then a palette", nested(2).object("FONT", font).object("PAL ", palette), true},
        {"a bitmap, then plain data", nested(2).object("BMP ", frame).object("DATA", bytes{1, 2, 3}), true},
        {"a font, then a sample", nested(2).object("FONT", font).object("SAMP", sample_object(8, 4, 4)), true},
        {"a 16-bit stereo sample", nested(1).object("SAMP", sample_object(-16, 4, 16)), true},
        {"a MIDI tune", nested(1).object("MIDI", midi_object(5, 5)), true},
        {"a datafile nested 8 deep", nested_in(8, font), true},
        {"a packed font, then a palette", nested(2).packed("FONT", font).object("PAL ", palette), true},
        {"a packed datafile holding a packed font", nested(1).packed("FILE", nested(1).packed("FONT", font).out), true},

        {"64 properties of 64 bytes, 4 kB in all", nested(1).properties(64, 64).object("FONT", font), true},
        {"64 properties before each of two objects",
         nested(2).properties(64, 1).object("FONT", font).properties(64, 1).object("BMP ", frame), true},

        {"65 properties before one object", nested(1).properties(65, 1).object("FONT", font), false},
        {"properties of 4097 bytes in all", nested(1).properties(1, 4000).properties(1, 97).object("FONT", font), false},
        {"a property of the kind that ends a list", nested(1).property_of("\xff\xff\xff\xff", "x").object("FONT", font), false},
        {"a packed object of 5 MB", nested(1).packed("DATA", zeros, copies * 18), true},
        {"two packed objects of 5 MB, 10 MB in all",
         nested(2).packed("DATA", zeros, copies * 18).packed("DATA", zeros, copies * 18), false},
        {"a count above the objects there", nested(2).object("FONT", font), false},
        {"a count of 0", nested(0).object("FONT", font), false},
        {"a negative count", nested(-1).object("FONT", font), false},
        {"a property of negative size", nested(1).property("", -1).object("FONT", font), false},
        {"a property longer than the file", nested(1).property("FONT", 4000), false},
        {"an object larger than the file", nested(1).object("FONT", font, 100000), false},
        {"plain data cut short", nested(2).object("FONT", font).object("PAL ", palette, 1000), false},
        {"a font whose range ends before it starts", nested(1).object("FONT", font_object('c', 'a')), false},
        {"a glyph taller than any the game draws", nested(1).object("FONT", font_object('a', 'a', 2, 129)), false},
        {"a bitmap of a depth the reader does not know", nested(1).object("BMP ", bitmap_object(7, 3, 2, 1)), false},
        {"a bitmap larger than a frame may be", nested(1).object("BMP ", bitmap_object(8, 321, 1, 1)), false},
        {"a sample of more frames than its bytes", nested(1).object("SAMP", sample_object(8, 5, 4)), false},
        {"a sample whose bytes pass an int", nested(1).object("SAMP", sample_object(-16, 0x40000000, 4)), false},
        {"a MIDI track longer than its bytes", nested(1).object("MIDI", midi_object(6, 5)), false},
        {"a run-length sprite", nested(1).object("RLE ", frame), false},
        {"a compiled sprite", nested(1).object("CMP ", frame), false},
        {"an object of type -1, which the reader looks up as a reader of none", nested(1).object("\xff\xff\xff\xff", frame), false},
        {"a datafile nested 9 deep", nested_in(9, font), false},
        {"a packed font whose stream ends short of it",
         nested(1).packed("FONT", cut(packed_stream(literals(font)), 1), int32_t(font.size())), false},
        {"a packed font whose stream reads unset ring bytes",
         nested(1).packed("FONT", packed_from_unset_ring(font), int32_t(font.size())), false},
        {"a packed bitmap after a font, its stream reading unset ring bytes",
         nested(2).object("FONT", font).packed("BMP ", packed_from_unset_ring(frame), int32_t(frame.size())), false},
        {"a font, then a broken nested datafile", nested(2).object("FONT", font).object("FILE", nested(2).object("FONT", font).out), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sound(c.file), c.sound) << c.what;
}

// The nested datafile as "font.dat" inside a datafile file of its own, loaded as the game does.
struct NestedFile : testing::Test {
    const scratch_folder folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    const std::string path = folder.file("nested.dat");

    DATAFILE *load(const nested &n)
    {
        EXPECT_TRUE(write_bytes(path, datafile_holding("font.dat", "FILE", n.out)));
        // The part after # names the object inside the file. The caller unloads what comes back; a
        // refused datafile gives nullptr and leaves nothing to unload.
        return load_nested_datafile((path + "#font.dat").c_str(), GLYPH_LIMIT, COLORCONV_TOTAL);
    }
};

TEST_F(NestedFile, ASoundFontLoadsWithWhatFollowsItAndAnUnsoundOneIsNotRead)
{
    DATAFILE *d = load(nested(2).object("FONT", font_object('a', 'c')).object("PAL ", bytes(256 * 3, 9)));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d[0].type, DAT_FONT);
    // Three glyphs, each 2 wide, make 6, which shows that the glyphs were read and not just the
    // object's type.
    EXPECT_EQ(text_length(static_cast<FONT *>(d[0].dat), "abc"), 6);
    EXPECT_EQ(d[1].type, DAT_PALETTE);
    EXPECT_EQ(d[2].type, DAT_END);
    unload_datafile(d);

    EXPECT_EQ(load(nested(1).object("FONT", font_object('c', 'a'))), nullptr);
}

TEST_F(NestedFile, APackedFontLoadsOnlyWhenItsStreamUnpacksTheSameEachTime)
{
    const bytes font = font_object('a', 'c');
    DATAFILE *d = load(nested(1).packed("FONT", font));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d[0].type, DAT_FONT);
    EXPECT_EQ(text_length(static_cast<FONT *>(d[0].dat), "abc"), 6);
    unload_datafile(d);

    // The same font and the same claimed size as above; only the stream's first item differs, and
    // that alone must turn the load into nullptr.
    EXPECT_EQ(load(nested(1).packed("FONT", packed_from_unset_ring(font), int32_t(font.size()))), nullptr);
}

// The loader makes the datafile itself: each object keeps the properties written before it.
TEST_F(NestedFile, EachObjectKeepsThePropertiesBeforeIt)
{
    const bytes frame = bitmap_object(8, 3, 2, 1);
    // The middle object has no properties and stands between two that do, so one carried over from
    // the font or taken early from the last bitmap would show up in it.
    DATAFILE *d = load(nested(3)
                           .property_of("NAME", "font")
                           .object("FONT", font_object('a', 'c'))
                           .object("BMP ", frame)
                           .property_of("NAME", "frame")
                           .property_of("PLAC", "marrowdale place 8 8 1 2")
                           .packed("BMP ", frame));
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(get_datafile_property(&d[0], DAT_NAME), "font");
    // Without properties the pointer itself is null, not a list with nothing in it.
    EXPECT_EQ(d[1].prop, nullptr);
    EXPECT_STREQ(get_datafile_property(&d[2], DAT_NAME), "frame");
    EXPECT_STREQ(get_datafile_property(&d[2], DAT_ID('P', 'L', 'A', 'C')), "marrowdale place 8 8 1 2");
    const BITMAP *b = static_cast<BITMAP *>(d[2].dat);
    EXPECT_EQ(d[2].type, DAT_BITMAP);
    EXPECT_EQ(b->w, 3);
    EXPECT_EQ(b->h, 2);
    // The size is the unpacked one: 6 bytes of header and 6 pixels make 12, while the stream of
    // literals is longer because of its flag bytes.
    EXPECT_EQ(d[2].size, long(frame.size()));
    EXPECT_EQ(d[3].type, DAT_END);
    unload_datafile(d);
}

}  // namespace
