// The grid's wrapping lookup, the heading tables and the map <-> screen-plane transforms.
#include "world/world.h"

#include <gtest/gtest.h>

namespace {

struct cell { int32_t x, y; };

TEST(World, TileAtWrapsEveryInteger)
{
    const struct { int32_t x, y; cell want; } cases[] = {
        {0, 0, {0, 0}},
        {255, 255, {255, 255}},
        {-1, 256, {255, 0}},
        {259, -249, {3, 7}},
        {-256, 512, {0, 0}},
        {-9, -8, {247, 248}},  // a freshly placed gnome around start cell (0, 0)
        {INT32_MIN, INT32_MAX, {0, 255}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tile_at(c.x, c.y), &world[c.want.y][c.want.x]) << c.x << ", " << c.y;
}

TEST(World, TorusOffsetTakesTheShortWayRound)
{
    const struct { int32_t a, b, offset, distance; } cases[] = {
        {20, 10, 10, 10},
        {10, 20, -10, 10},
        {250, 5, -11, 11},    // over the edge
        {5, 250, 11, 11},
        {200, 72, 128, 128},  // half a map: the sign of a - b
        {72, 200, -128, 128},
        {-9, 119, -128, 128},  // unreduced: -128, where 247 - 119 would give 128
        {247, 119, 128, 128},
        {511, -256, -1, 1},   // a plan's cell across the edge against one far off the map
        {-1000, 1000, 48, 48},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(torus_offset(c.a, c.b), c.offset) << c.a << " - " << c.b;
        EXPECT_EQ(torus_distance(c.a, c.b), c.distance) << c.a << " - " << c.b;
    }
    // Always the same cell as a - b, never further than half a map.
    for (int32_t a = -600; a <= 600; a += 7)
        for (int32_t b = -600; b <= 600; b += 5) {
            const int32_t d = torus_offset(a, b);
            ASSERT_TRUE(d >= -128 && d <= 128 && ((a - b - d) & 255) == 0) << a << " - " << b;
        }
}

TEST(World, TransformsOfKnownPoints)
{
    const struct { int32_t x, y, sx, sy; } to_screen[] = {
        {0, 0, 0, 0}, {3, 5, 128, 16}, {1, 0, 16, -8}, {0, 1, 16, 8}, {-1, -1, -32, 0},
    };
    for (const auto &c : to_screen) {
        EXPECT_EQ(map_to_screen_x(c.x, c.y), c.sx) << c.x << ", " << c.y;
        EXPECT_EQ(map_to_screen_y(c.x, c.y), c.sy) << c.x << ", " << c.y;
    }
    // The plane pixels around the corners of cell (0, 0); the shifts floor, so (-1, 0) is
    // cell (-1, -1), not (0, 0).
    const struct { int32_t sx, sy; cell want; } to_map[] = {
        {31, 0, {0, 0}}, {32, 0, {1, 1}}, {16, 7, {0, 0}}, {16, 8, {0, 1}},
        {16, -8, {1, 0}}, {-1, 0, {-1, -1}}, {0, -1, {0, -1}}, {-1, -1, {0, -1}},
    };
    for (const auto &c : to_map) {
        EXPECT_EQ(screen_to_map_x(c.sx, c.sy), c.want.x) << c.sx << ", " << c.sy;
        EXPECT_EQ(screen_to_map_y(c.sx, c.sy), c.want.y) << c.sx << ", " << c.sy;
    }
    EXPECT_EQ(tile_at(screen_to_map_x(-1, 0), screen_to_map_y(-1, 0)), &world[255][255]);
}

TEST(World, ReferencePointsRoundTrip)
{
    for (int32_t y = -300; y <= 300; y++)
        for (int32_t x = -300; x <= 300; x++) {
            const int32_t sx = map_to_screen_x(x, y), sy = map_to_screen_y(x, y);
            ASSERT_EQ(screen_to_map_x(sx, sy), x) << x << ", " << y;
            ASSERT_EQ(screen_to_map_y(sx, sy), y) << x << ", " << y;
        }
}

// Offset (a, b) from a cell's left corner lies in the cell's diamond, 32 wide and 15 high.
bool in_diamond(int32_t a, int32_t b)
{
    if (a < 0 || a > 31)
        return false;
    const int32_t half = a >> 1;
    const int32_t reach = half < 15 - half ? half : 15 - half;
    return b >= -reach && b <= reach;
}

TEST(World, EveryDiamondPixelMapsToItsCell)
{
    const cell cells[] = {{0, 0}, {3, 5}, {-1, -1}, {-7, 12}, {255, 255}, {300, -41}};
    for (const cell &c : cells) {
        const int32_t rx = map_to_screen_x(c.x, c.y), ry = map_to_screen_y(c.x, c.y);
        int pixels = 0;
        for (int32_t a = 0; a < 32; a++)
            for (int32_t b = -8; b <= 8; b++) {
                if (!in_diamond(a, b))
                    continue;
                pixels++;
                ASSERT_EQ(screen_to_map_x(rx + a, ry + b), c.x) << a << ", " << b;
                ASSERT_EQ(screen_to_map_y(rx + a, ry + b), c.y) << a << ", " << b;
            }
        EXPECT_EQ(pixels, 256);  // the lattice's cell area: 32 x 16 / 2
    }
}

// Each plane pixel lies in the diamond of the cell that it maps to; since every diamond pixel
// maps to its own cell, the diamonds cover the plane without gaps or overlaps.
TEST(World, DiamondsTileThePlane)
{
    for (int32_t sy = -100; sy <= 100; sy++)
        for (int32_t sx = -150; sx <= 150; sx++) {
            const int32_t x = screen_to_map_x(sx, sy), y = screen_to_map_y(sx, sy);
            ASSERT_TRUE(in_diamond(sx - map_to_screen_x(x, y), sy - map_to_screen_y(x, y)))
                << sx << ", " << sy << " -> " << x << ", " << y;
        }
}

TEST(World, HeadingsAreTheEightNeighboursAndSlideAnEighthOfAMove)
{
    bool seen[3][3] = {};
    for (int h = 0; h < 8; h++) {
        const int32_t dx = dir_dx[h], dy = dir_dy[h];
        ASSERT_TRUE(dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx || dy)) << h;
        EXPECT_FALSE(seen[dx + 1][dy + 1]) << h;
        seen[dx + 1][dy + 1] = true;
        EXPECT_EQ(slide_x[h] * 8, map_to_screen_x(dx, dy)) << h;
        EXPECT_EQ(slide_y[h] * 8, map_to_screen_y(dx, dy)) << h;
    }
    // Heading 0 is straight right on screen, and +1 turns counter-clockwise: the screen
    // direction (with y up) of h + 1 lies 45 degrees on from that of h in the plane's metric,
    // which shows as the cross product of consecutive slides being positive.
    EXPECT_EQ(slide_x[0], 4);
    EXPECT_EQ(slide_y[0], 0);
    for (int h = 0; h < 8; h++) {
        const int n = (h + 1) & 7;
        EXPECT_GT(slide_x[h] * -slide_y[n] - -slide_y[h] * slide_x[n], 0) << h;
    }
}

}  // namespace
