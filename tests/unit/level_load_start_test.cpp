// Starting a level from a map picture: tiles, start block, flock, view, beacon, counters, clock.
#include "world/level_load.h"

#include "seam_script.h"

#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace {

// A map picture of 8-bit indices, every pixel `fill` unless the test paints it.
struct map_picture {
    BITMAP *bmp;
    map_picture(int w, int h, int fill) : bmp(create_bitmap_ex(8, w, h)) { clear_to_color(bmp, fill); }
    ~map_picture() { destroy_bitmap(bmp); }
    void set(int mx, int my, int v) { putpixel(bmp, mx, my, v); }
};

class StartLevel : public testing::Test {
protected:
    void SetUp() override
    {
        script_reset();
        level = 1;
        // Leftovers of an earlier level that the start must wipe.
        for (int y = 0; y < MAP_SIZE; y++)
            for (int x = 0; x < MAP_SIZE; x++)
                world[y][x] = {TILE_TRAP, TILE_BARRIER, &gnomes[7]};
        for (gnome &g : gnomes)
            g = {GNOME_GONE, 1000, 1000, 5, 3};
        saved = 17;
        lost = 9;
        scroll_dx = 8;
        scroll_dy = -4;
    }
    // Every cell of the 4x4 block of map pixel (mx, my) has this ground and item.
    static void expect_block(int mx, int my, int32_t ground, int32_t item)
    {
        for (int y = 4 * my; y < 4 * my + 4; y++)
            for (int x = 4 * mx; x < 4 * mx + 4; x++) {
                EXPECT_EQ(tile_at(x, y)->ground, ground) << "cell " << x << ", " << y;
                EXPECT_EQ(tile_at(x, y)->item, item) << "cell " << x << ", " << y;
            }
    }
};

TEST_F(StartLevel, OnlyTheFirstZeroPixelInReadingOrderIsTheStartBlock)
{
    map_picture map(64, 64, 1);
    map.set(40, 2, 2);
    map.set(5, 3, 0);   // first 0 in reading order: the start block
    map.set(6, 3, 0);   // its right neighbour: an exit
    map.set(2, 5, 0);   // further down, though more to the left: an exit
    map.set(5, 9, 0);   // same column, further down: an exit
    map.set(63, 63, 0);
    start_level(map.bmp);

    expect_block(5, 3, TILE_GRASS, TILE_NONE);
    expect_block(6, 3, TILE_EXIT, TILE_NONE);
    expect_block(2, 5, TILE_EXIT, TILE_NONE);
    expect_block(5, 9, TILE_EXIT, TILE_NONE);
    expect_block(63, 63, TILE_EXIT, TILE_NONE);
    expect_block(40, 2, TILE_WATER, TILE_NONE);
    EXPECT_EQ(beacon_x, 20);
    EXPECT_EQ(beacon_y, 12);
    EXPECT_EQ(view_x, map_to_screen_x(20, 12));
    EXPECT_EQ(view_y, map_to_screen_y(20, 12));
    EXPECT_EQ(view_x, 512);
    EXPECT_EQ(view_y, -64);
}

TEST_F(StartLevel, PixelValuesGiveTileKindsAndAnythingElseIsVoid)
{
    // Smaller than the map: every pixel outside reads as -1 and gives void.
    map_picture map(4, 3, 1);
    const int row0[4] = {1, 2, 3, 4};
    const int row1[4] = {7, 5, 6, 8};
    const int row2[4] = {255, 9, 100, 1};
    for (int mx = 0; mx < 4; mx++) {
        map.set(mx, 0, row0[mx]);
        map.set(mx, 1, row1[mx]);
        map.set(mx, 2, row2[mx]);
    }
    start_level(map.bmp);

    expect_block(0, 0, TILE_GRASS, TILE_NONE);
    expect_block(1, 0, TILE_WATER, TILE_NONE);
    expect_block(2, 0, TILE_NONE, TILE_BLOCK);
    expect_block(3, 0, TILE_EXIT, TILE_NONE);
    expect_block(0, 1, TILE_TRAP, TILE_NONE);
    for (int mx = 1; mx < 4; mx++)
        expect_block(mx, 1, TILE_NONE, TILE_NONE);
    for (int mx = 0; mx < 3; mx++)
        expect_block(mx, 2, TILE_NONE, TILE_NONE);
    expect_block(3, 2, TILE_GRASS, TILE_NONE);
    expect_block(4, 0, TILE_NONE, TILE_NONE);
    expect_block(0, 3, TILE_NONE, TILE_NONE);
    expect_block(63, 63, TILE_NONE, TILE_NONE);

    // No gnome reference survives outside the flock's square (here around (-1, -1)).
    EXPECT_EQ(tile_at(100, 100)->gnome, nullptr);
    EXPECT_EQ(tile_at(8, 8)->gnome, nullptr);
}

TEST_F(StartLevel, PixelsBeyondTheTopLeft64x64AreIgnored)
{
    // Column 64 and row 64 would wrap onto cells 0.. if they were read.
    map_picture map(80, 70, 1);
    for (int i = 0; i < 70; i++)
        map.set(64 + (i % 16), i, 2);
    for (int i = 0; i < 80; i++)
        map.set(i, 64 + (i % 6), 7);
    map.set(0, 64, 0);
    start_level(map.bmp);

    for (int m = 0; m < 64; m++) {
        expect_block(m, 0, TILE_GRASS, TILE_NONE);
        expect_block(0, m, TILE_GRASS, TILE_NONE);
    }
    EXPECT_EQ(beacon_x, -1);  // the 0 below row 63 is not the start
}

TEST_F(StartLevel, AMapWithoutAZeroPixelPutsEverythingAroundCellMinusOne)
{
    map_picture map(64, 64, 4);
    start_level(map.bmp);

    EXPECT_EQ(beacon_x, -1);
    EXPECT_EQ(beacon_y, -1);
    EXPECT_EQ(view_x, -32);
    EXPECT_EQ(view_y, 0);
    EXPECT_EQ(gnomes[0].x, -9);
    EXPECT_EQ(gnomes[0].y, -9);
    EXPECT_EQ(tile_at(247, 247)->gnome, &gnomes[0]);
    EXPECT_EQ(gnomes[255].x, 6);
    EXPECT_EQ(gnomes[255].y, 6);
    EXPECT_EQ(tile_at(6, 6)->gnome, &gnomes[255]);
    expect_block(0, 0, TILE_EXIT, TILE_NONE);
}

TEST_F(StartLevel, TheFlockFillsASquareAroundTheStartWithOneDrawPerGnome)
{
    map_picture map(64, 64, 1);
    map.set(0, 0, 0);
    map.set(1, 1, 3);
    // Only bits 8..10 of a draw choose the heading.
    script_draws({0x0000, 0x0100, 0x7FFF, 0x0A00, 0x00FF, 0x0600});
    for (int i = 6; i < 256; i++)
        script_draws({(i * 0x100) & 0x7FFF});
    script_draws({12345});  // must be left over: exactly 256 draws
    start_level(map.bmp);

    const int32_t first_dirs[6] = {0, 1, 7, 2, 0, 6};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(gnomes[i].dir, first_dirs[i]) << "gnome " << i;
    EXPECT_EQ(script.draw_count, 1);
    EXPECT_EQ(seam_rand(), 12345);

    for (int i = 0; i < 256; i++) {
        const gnome &g = gnomes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(g.state, GNOME_ACTIVE);
        EXPECT_EQ(g.step, 0);
        EXPECT_EQ(g.x, (i & 15) - 8);  // stored unreduced
        EXPECT_EQ(g.y, (i >> 4) - 8);
        EXPECT_EQ(tile_at(g.x, g.y)->gnome, &g);
    }
    for (int i = 6; i < 256; i++)
        EXPECT_EQ(gnomes[i].dir, i & 7) << "gnome " << i;

    // 256 gnomes in 256 distinct cells, none elsewhere; placed on a block regardless.
    int referenced = 0;
    for (int y = 0; y < MAP_SIZE; y++)
        for (int x = 0; x < MAP_SIZE; x++)
            referenced += world[y][x].gnome != nullptr;
    EXPECT_EQ(referenced, 256);
    EXPECT_EQ(tile_at(4, 4)->item, TILE_BLOCK);
    EXPECT_EQ(tile_at(4, 4)->gnome, &gnomes[12 * 16 + 12]);

    EXPECT_EQ(scroll_dx, 0);
    EXPECT_EQ(scroll_dy, 0);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(beacon_x, 0);
    EXPECT_EQ(beacon_y, 0);
    EXPECT_EQ(view_x, 0);
    EXPECT_EQ(view_y, 0);
}

TEST_F(StartLevel, TheClockComesFromTheLevelsTimeLimit)
{
    map_picture map(64, 64, 1);
    for (int32_t n = 1; n <= LEVEL_COUNT; n++) {
        level = n;
        time_left = -5;
        start_level(map.bmp);
        EXPECT_EQ(time_left, level_time[n] * 60) << "level " << n;
    }
}

}  // namespace
