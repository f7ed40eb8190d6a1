// The built datafile holds every object the game reads, in the form the game reads it and
// through the same checked loaders: the colour font, the backgrounds, the 8-bit maps, the
// voices, the gnome frames and the pointer.
#include "data/datafile_index.h"
#include "data/datafile_object.h"
#include "folders.h"

#include <allegro.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Datafile : testing::Test {
    void SetUp() override { SKIP_WITHOUT_DATAFILE(); }
};

TEST_F(Datafile, EveryObjectCanBeLookedUpByName)
{
    EXPECT_TRUE(datafile_index_is_sound(packed_datafile()));
}

struct LoadedFont : Datafile {
    DATAFILE *file = nullptr;
    FONT *game_font = nullptr;

    void SetUp() override
    {
        Datafile::SetUp();
        if (IsSkipped())
            return;
        file = load_nested_datafile(packed_object("font.dat").c_str(), GLYPH_LIMIT, COLORCONV_TOTAL);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file[0].type, DAT_FONT);
        game_font = static_cast<FONT *>(file[0].dat);
        ASSERT_NE(game_font, nullptr);
    }
    void TearDown() override
    {
        if (file)
            unload_datafile(file);
    }
};

TEST_F(LoadedFont, IsAColourFontOfReadableHeight)
{
    EXPECT_TRUE(is_color_font(game_font));
    EXPECT_GE(text_height(game_font), 16);
    EXPECT_LE(text_height(game_font), 20);
    EXPECT_GT(text_length(game_font, "W"), text_length(game_font, "i"));  // proportional
}

// Drawn with colour -1 into an 8-bit bitmap, a colour font leaves its own glyph values.
TEST_F(LoadedFont, GlyphsAreIntensitiesWithADarkRim)
{
    const int h = text_height(game_font);
    BITMAP *b = create_bitmap_ex(8, 64, h);
    for (int c = 32; c <= 126; c++) {
        const char text[2] = {char(c), 0};
        clear_to_color(b, 0);
        textout_ex(b, game_font, text, 0, 0, -1, -1);
        int top = 0, rim = 0, inked = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < b->w; x++) {
                const int v = getpixel(b, x, y);
                ASSERT_LE(v, 32) << "glyph '" << text << "' at " << x << "," << y;
                inked += v > 0;
                top = std::max(top, v);
                rim += v > 0 && v <= 4;
            }
        if (c == ' ') {
            EXPECT_EQ(inked, 0);
            continue;
        }
        EXPECT_GE(top, 24) << "glyph '" << text << "' has no bright core";
        // The rim: near-black pixels around the letter, a fair share of its ink.
        EXPECT_GE(rim * 4, inked) << "glyph '" << text << "' has no dark rim";
    }
    destroy_bitmap(b);
}

// In a 16-bit picture the glyph values go through the selected text palette: green text is
// pure green, brightest at value 32, and the rim stays dark.
TEST_F(LoadedFont, DrawsThroughTheSelectedPalette)
{
    PALETTE green = {};
    for (int i = 0; i <= 32; i++)
        green[i].g = (unsigned char)((63 * i) >> 5);
    select_palette(green);
    BITMAP *b = create_bitmap_ex(16, 200, text_height(game_font));
    clear_to_color(b, makecol16(0, 0, 255));
    textout_ex(b, game_font, "Marrowdale", 0, 0, -1, -1);
    int brightest = 0, dark = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            const int p = getpixel(b, x, y);
            if (p == makecol16(0, 0, 255))
                continue;
            EXPECT_EQ(getr16(p), 0);
            EXPECT_EQ(getb16(p), 0);
            brightest = std::max(brightest, getg16(p));
            dark += getg16(p) < 32;
        }
    EXPECT_GE(brightest, 248);
    EXPECT_GT(dark, 50);
    destroy_bitmap(b);
    unselect_palette();
}

// Mean brightness, 0..255, of a band of rows of the middle of a background, where text lies.
double band_brightness(BITMAP *b, int y0, int rows, int x0, int x1)
{
    double sum = 0;
    for (int y = y0; y < y0 + rows; y++)
        for (int x = x0; x < x1; x++) {
            const int p = getpixel(b, x, y);
            sum += 0.3 * getr16(p) + 0.59 * getg16(p) + 0.11 * getb16(p);
        }
    return sum / (rows * (x1 - x0));
}

// The screens copy their backgrounds whole over 640x480 and write green, red and grey text on
// rows of the font's height; those rows must stay dark (the night sky, not the lit mist or the
// title's letters, which measure 55 to 115) for the text to read.
TEST_F(LoadedFont, BackgroundsFillTheScreenAndKeepTheTextRowsDark)
{
    const int h = text_height(game_font);
    // Bands of text: top row, number of rows, and the columns the text spans.
    struct band {
        int y, rows, x0, x1;
    };
    const struct {
        const char *name;
        std::vector<band> text;
    } cases[] = {
        {"title.tga", {}},
        {"menu.tga", {{0, 1, 160, 480}, {240, 1, 160, 480}, {480 - h, 1, 200, 440}}},
        // Up to five results rows, the heading, and the card's figures at both edges.
        {"level.tga", {{h, 5, 160, 480}, {240, 1, 160, 480}, {240 + 2 * h, 2, 0, 200}, {240 + 2 * h, 2, 440, 640}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BITMAP *b = load_tga_object(packed_object(c.name).c_str(), BACKGROUND_LIMIT, COLORCONV_TOTAL);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->w, 640);
        EXPECT_EQ(b->h, 480);
        for (const band &t : c.text)
            for (int row = 0; row < t.rows; row++) {
                EXPECT_LT(band_brightness(b, t.y + row * h, h, t.x0, t.x1), 50)
                    << "text row at y " << t.y + row * h << ", x " << t.x0 << ".." << t.x1;
            }
        destroy_bitmap(b);
    }
}

TEST_F(Datafile, MapsAre64By64IndicesWithOneStart)
{
    set_color_conversion(COLORCONV_NONE);
    for (int n = 1; n <= 7; n++) {
        SCOPED_TRACE("map " + std::to_string(n));
        const std::string name = "map" + std::to_string(n) + ".tga";
        BITMAP *b = load_tga_object(packed_object(name.c_str()).c_str(), MAP_LIMIT, COLORCONV_NONE);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(bitmap_color_depth(b), 8);
        EXPECT_EQ(b->w, 64);
        EXPECT_EQ(b->h, 64);
        int starts = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++)
                starts += getpixel(b, x, y) == 0;
        EXPECT_EQ(starts, 1);
        destroy_bitmap(b);
    }
    set_color_conversion(COLORCONV_TOTAL);
}

// Allegro keeps samples unsigned: silence is the middle value. Sample i as a signed value.
int sample_value(const SAMPLE *s, unsigned long i)
{
    return s->bits == 16 ? int(static_cast<unsigned short *>(s->data)[i]) - 0x8000
                         : int(static_cast<unsigned char *>(s->data)[i]) - 0x80;
}

// The voice's highest level as a share of full scale.
double sample_peak(const SAMPLE *s)
{
    int loudest = 0;
    for (unsigned long i = 0; i < s->len; i++)
        loudest = std::max(loudest, std::abs(sample_value(s, i)));
    return loudest / (s->bits == 16 ? 32768.0 : 128.0);
}

// Short mono voices that start and end at silence, so they never click.
TEST_F(Datafile, VoicesAreShortMonoAndFadeInAndOut)
{
    for (const char *name : {"g1.wav", "g2.wav", "g3.wav", "gd.wav"}) {
        SCOPED_TRACE(name);
        SAMPLE *s = load_sample(packed_object(name).c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->stereo, 0);
        const double seconds = double(s->len) / s->freq;
        EXPECT_GE(seconds, 0.2);
        EXPECT_LE(seconds, 0.7);
        const int quiet = s->bits == 16 ? 256 : 1;
        EXPECT_LE(std::abs(sample_value(s, 0)), quiet);
        EXPECT_LE(std::abs(sample_value(s, s->len - 1)), quiet);
        destroy_sample(s);
    }
}

// When the flock pours into an exit the "saved" voice starts up to 19 times a second, and
// turning and lost voices join in. The game plays every voice at volume 255 and pan 127;
// Allegro's mixer, at its default volume per voice, gives such a voice 32895/65536 of its
// level on the louder channel and adds the voices up before it clips to full scale. A dozen
// voices meeting at their peaks must stay below full scale, and one voice must still be heard.
TEST_F(Datafile, VoicesLeaveHeadroomForADozenAtOnce)
{
    constexpr double mixer_gain = 32895.0 / 65536;
    constexpr int crowd = 12;
    for (const char *name : {"g1.wav", "g2.wav", "g3.wav", "gd.wav"}) {
        SCOPED_TRACE(name);
        SAMPLE *s = load_sample(packed_object(name).c_str());
        ASSERT_NE(s, nullptr);
        const double peak = sample_peak(s);
        EXPECT_LT(crowd * mixer_gain * peak, 1.0) << "peak " << peak << ": a dozen at once clip";
        EXPECT_GT(peak, 1.0 / 16) << "too faint to hear";
        destroy_sample(s);
    }
}

TEST_F(Datafile, GnomeFramesAreSixtyFourBitmapsInFrameOrder)
{
    set_color_conversion(COLORCONV_TOTAL | COLORCONV_DITHER | COLORCONV_KEEP_TRANS);
    DATAFILE *frames = load_nested_datafile(packed_object("gnome.dat").c_str(), FRAME_LIMIT,
                                            COLORCONV_TOTAL | COLORCONV_DITHER | COLORCONV_KEEP_TRANS);
    ASSERT_NE(frames, nullptr);
    int n = 0;
    for (; frames[n].type != DAT_END; n++) {
        ASSERT_EQ(frames[n].type, DAT_BITMAP);
        ASSERT_NE(frames[n].dat, nullptr);
        char name[32];
        std::snprintf(name, sizeof name, "gnome%02d.tga", n);
        EXPECT_STREQ(get_datafile_property(&frames[n], DAT_NAME), name);
    }
    EXPECT_EQ(n, 64);
    unload_datafile(frames);
    set_color_conversion(COLORCONV_TOTAL);
}

// The pointer's hot spot is pixel (8, 8): the arrow's point, with nothing above or left of it.
TEST_F(Datafile, PointerPointsAtItsHotSpot)
{
    BITMAP *b = load_tga_object(packed_object("mouse.tga").c_str(), POINTER_LIMIT, COLORCONV_TOTAL);
    ASSERT_NE(b, nullptr);
    const int mask = bitmap_mask_color(b);
    EXPECT_NE(getpixel(b, 8, 8), mask);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (x < 8 || y < 8) {
                ASSERT_EQ(getpixel(b, x, y), mask) << x << "," << y;
            }
    destroy_bitmap(b);
}

}  // namespace
