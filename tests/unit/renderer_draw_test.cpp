// The two renderer passes on small solid pictures: where each picture lands and what covers what.
#include "render/renderer.h"

#include "fresh_state.h"

#include "scene_loop/display.h"
#include "scene_loop/main_loop.h"
#include "render/tiles.h"
#include "world/world.h"

#include <algorithm>
#include <allegro.h>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int background = 0x1234;  // a 16-bit pixel value no picture uses

struct box {
    int x0, y0, x1, y1, count;  // inclusive bounds of the pixels of one colour, and their number
};

box find_colour(BITMAP *bmp, int colour)
{
    box b = {bmp->w, bmp->h, -1, -1, 0};
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++)
            if (getpixel(bmp, x, y) == colour) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
                b.count++;
            }
    return b;
}

// Replaces the pictures, the world and the canvas with the test's own, and puts them back.
class Renderer : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ticks = ticks.load();
        for (int i = 0; i < 64; i++) {
            frames[i].dat = picture(6, 6, 0x4000 + i);
            frames[i].type = DAT_BITMAP;
            frames[i].size = 0;
            frames[i].prop = nullptr;
            frame_ox[i] = 100 + i;  // any offset; each frame its own
            frame_oy[i] = 50 + i;
        }
        frames[64] = {nullptr, DAT_END, 0, nullptr};
        gnome_frames = frames;
        for (int k = 0; k < 256; k++) {
            tile_ox[k] = 11 + k;
            tile_oy[k] = 7 + 2 * k;
        }
        fresh_game();
        canvas = create_bitmap(640, 480);
        clear_to_color(canvas, background);
        ticks.store(0);
    }

    void TearDown() override
    {
        destroy_bitmap(canvas);
        for (BITMAP *b : owned)
            destroy_bitmap(b);
        ticks.store(saved_ticks);
    }

    BITMAP *picture(int w, int h, int colour)
    {
        BITMAP *b = create_bitmap(w, h);
        clear_to_color(b, colour);
        owned.push_back(b);
        return b;
    }

    // The view that puts the reference point of cell (0, 0) at canvas pixel (300, 200).
    static void draw_both()
    {
        draw_terrain(-300, -200, 0, 0, 639, 479);
        draw_objects(-300, -200, 0, 0, 639, 479);
    }

    static void expect_at(int colour, int x, int y, int w, int h)
    {
        const box b = find_colour(canvas, colour);
        EXPECT_EQ(b.x0, x);
        EXPECT_EQ(b.y0, y);
        EXPECT_EQ(b.x1, x + w - 1);
        EXPECT_EQ(b.y1, y + h - 1);
        EXPECT_EQ(b.count, w * h);
    }

    borrowed_assets borrowed;
    DATAFILE frames[65];
    std::vector<BITMAP *> owned;
    int32_t saved_ticks;
};

TEST_F(Renderer, GnomesSlideBackAlongTheirHeadingWithTheFrameOfTheirPhase)
{
    struct gnome_case {
        int32_t step, dir, frame, x, y;  // x, y: where the frame goes before its crop offset
    } cases[] = {
        {7, 0, 56, 208, 116},
        {3, 2, 26, 236, 122},
        {0, 0, 0, 236, 116},
        {1, 7, 15, 234, 115},
    };
    for (const gnome_case &c : cases) {
        SCOPED_TRACE(c.frame);
        clear_to_color(canvas, background);
        gnomes[0] = {GNOME_ACTIVE, 0, 0, c.step, c.dir};
        tile_at(0, 0)->gnome = &gnomes[0];
        draw_both();
        expect_at(0x4000 + c.frame, c.x + frame_ox[c.frame], c.y + frame_oy[c.frame], 6, 6);
        EXPECT_EQ(find_colour(canvas, background).count, 640 * 480 - 36);
    }
}

TEST_F(Renderer, GroundBlockBeaconAndBarrierAreAnchoredAtTheirCell)
{
    struct item_case {
        int32_t ground, item, colour, x, y;  // x, y before the kind's crop offset
    } cases[] = {
        {TILE_GRASS, TILE_NONE, 0x0101, 236, 72},
        {TILE_EXIT, TILE_NONE, 0x0202, 236, 72},
        {TILE_TRAP, TILE_NONE, 0x0303, 236, 72},
        {TILE_NONE, TILE_BLOCK, 0x0404, 236, 72},
        {TILE_NONE, TILE_BEACON, 0x0505, 188, 72},
        {TILE_GRASS, TILE_BARRIER, 0x0606, 188, 72},
    };
    for (const item_case &c : cases) {
        SCOPED_TRACE(c.colour);
        clear_to_color(canvas, background);
        const int32_t kind = c.item != TILE_NONE ? c.item : c.ground;
        tile_bmp[kind][0] = picture(5, 4, c.colour);
        *tile_at(0, 0) = {c.ground, c.item, nullptr};
        draw_both();
        expect_at(c.colour, c.x + tile_ox[kind], c.y + tile_oy[kind], 5, 4);
        tile_bmp[kind][0] = nullptr;
    }
}

TEST_F(Renderer, WaterCyclesItsFourPicturesEveryFourTicksWithTheLastPicturesOffsets)
{
    const int colours[4] = {0x0A01, 0x0A02, 0x0A03, 0x0A04};
    for (int f = 0; f < 4; f++)
        tile_bmp[TILE_WATER][f] = picture(3, 3, colours[f]);
    tile_at(0, 0)->ground = TILE_WATER;
    for (int32_t t = 0; t <= 16; t++) {
        SCOPED_TRACE(t);
        clear_to_color(canvas, background);
        ticks.store(t);
        draw_terrain(-300, -200, 0, 0, 639, 479);
        const int f = t < 16 ? t / 4 : 0;
        expect_at(colours[f], 236 + tile_ox[TILE_WATER], 72 + tile_oy[TILE_WATER], 3, 3);
    }
}

TEST_F(Renderer, LowerRowsCoverHigherOnesAndABarrierCoversItsGnome)
{
    // Big pictures so that they overlap: cell (0, 1) is one row below cell (0, 0).
    for (int i = 0; i < 64; i++)
        frame_ox[i] = frame_oy[i] = 0;
    frames[0].dat = picture(40, 40, 0x7001);
    frames[1].dat = picture(40, 40, 0x7002);
    gnomes[0] = {GNOME_ACTIVE, 0, 1, 0, 0};
    gnomes[1] = {GNOME_ACTIVE, 0, 0, 0, 1};
    tile_at(0, 1)->gnome = &gnomes[0];
    tile_at(0, 0)->gnome = &gnomes[1];
    draw_objects(-300, -200, 0, 0, 639, 479);
    // Cell (0, 0) at (300, 200) draws frame 1 at (236, 116); cell (0, 1) frame 0 at (252, 124).
    expect_at(0x7001, 252, 124, 40, 40);
    EXPECT_EQ(getpixel(canvas, 251, 124), 0x7002);
    EXPECT_EQ(getpixel(canvas, 252, 123), 0x7002);

    tile_bmp[TILE_BARRIER][0] = picture(40, 40, 0x7003);
    tile_ox[TILE_BARRIER] = tile_oy[TILE_BARRIER] = 60;
    tile_at(0, 1)->item = TILE_BARRIER;
    draw_objects(-300, -200, 0, 0, 639, 479);
    // The barrier at (264, 140) hides its gnome where they overlap.
    expect_at(0x7003, 264, 140, 40, 40);
    EXPECT_EQ(getpixel(canvas, 263, 140), 0x7001);
    EXPECT_EQ(getpixel(canvas, 264, 139), 0x7001);
}

TEST_F(Renderer, CellsThatDrawNothingLeaveTheCanvasAsItWas)
{
    // Ground and blocks off their aligned cell, void ground, and pictures that failed to load.
    tile_bmp[TILE_GRASS][0] = picture(50, 50, 0x0101);
    tile_bmp[TILE_BLOCK][0] = picture(50, 50, 0x0404);
    for (int32_t y = 0; y < 256; y++)
        for (int32_t x = 0; x < 256; x++)
            if ((x | y) & 3)
                *tile_at(x, y) = {TILE_GRASS, TILE_BLOCK, nullptr};
    *tile_at(8, 8) = {TILE_EXIT, TILE_BEACON, &gnomes[0]};
    gnome_frames = nullptr;
    for (const int32_t v : {0, -300, 517})
        draw_terrain(v, v, 0, 0, 639, 479), draw_objects(v, v, 0, 0, 639, 479);
    EXPECT_EQ(find_colour(canvas, background).count, 640 * 480);
}

}  // namespace
