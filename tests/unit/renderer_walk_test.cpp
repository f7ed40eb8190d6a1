// The cell walk both renderer passes share: where rows start, how long they are, where they end,
// with the margins the two passes walk by.
#include "render/walk.h"

#include "render/renderer.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

// Runs walk_cells over view rectangles and checks the order, position and number of the cells it
// visits. walk_rows records each visit as a cell, with map coordinates x, y and canvas coordinates
// X, Y, and groups the visits into rows for the tests to compare. At view (0, 0) with the
// rectangle at the origin, X is 16 * (x + y) and Y is 8 * (y - x), so the next cell of a row is 32
// pixels on and the next row 8 pixels down. The last two tests count visits straight from the
// callback.
struct cell {
    int32_t x, y, X, Y;
};

// A row gets its first cell as soon as it is made, so cells[0] and cells.back() exist in every row
// that walk_rows returns.
struct row {
    std::vector<cell> cells;
};

// Rows as the walk visits them; a new row begins whenever Y changes.
std::vector<row> walk_rows(int32_t vx, int32_t vy, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           int32_t margin)
{
    std::vector<row> rows;
    walk_cells(vx, vy, left, top, right, bottom, margin, [&](int32_t x, int32_t y, int32_t X, int32_t Y) {
        // The test for no rows must come first, as back() on an empty vector is undefined.
        // Grouping compares only with the previous visit, so a walk that came back to an earlier Y
        // would show up as an extra row.
        if (rows.empty() || rows.back().cells.back().Y != Y)
            rows.push_back({});
        rows.back().cells.push_back({x, y, X, Y});
    });
    return rows;
}

void expect_cell(const cell &c, int32_t x, int32_t y, int32_t X, int32_t Y)
{
    EXPECT_EQ(c.x, x);
    EXPECT_EQ(c.y, y);
    EXPECT_EQ(c.X, X);
    EXPECT_EQ(c.Y, Y);
}

TEST(Walk, FromViewOriginOverTheGameRectangle)
{
    // The terrain pass ends with the row at 504, the object pass with the row at 544.
    const struct { int32_t margin; size_t rows; cell last; size_t cells; } passes[] = {
        {TERRAIN_MARGIN, 67, {-35, 28, -112, 504}, 34u * 24 + 33 * 23},
        {OBJECTS_MARGIN, 72, {-37, 31, -96, 544}, 36u * 24 + 36 * 23},
    };
    for (const auto &pass : passes) {
        SCOPED_TRACE(pass.margin);
        const std::vector<row> rows = walk_rows(0, 0, 0, 0, 639, 479, pass.margin);
        ASSERT_GE(rows.size(), 4u);
        expect_cell(rows[0].cells[0], -2, -5, -112, -24);
        expect_cell(rows[1].cells[0], -2, -4, -96, -16);
        expect_cell(rows[2].cells[0], -3, -4, -112, -8);
        expect_cell(rows[3].cells[0], -3, -3, -96, 0);
        expect_cell(rows[3].cells[3], 0, 0, 0, 0);
        // Along a row: cell (x + 1, y + 1), 32 pixels on.
        for (size_t k = 1; k < rows[0].cells.size(); k++)
            expect_cell(rows[0].cells[k], -2 + int32_t(k), -5 + int32_t(k), -112 + 32 * int32_t(k), -24);
        size_t cells = 0;
        for (size_t r = 0; r < rows.size(); r++) {
            // Even rows start at X -112 and their 24th cell is at 624; odd rows start at -96,
            // where a 24th cell would be at 640, past the right edge of 639.
            EXPECT_EQ(rows[r].cells.size(), r % 2 == 0 ? 24u : 23u) << "row " << r;
            cells += rows[r].cells.size();
        }
        EXPECT_EQ(rows.size(), pass.rows);
        expect_cell(rows.back().cells[0], pass.last.x, pass.last.y, pass.last.X, pass.last.Y);
        EXPECT_EQ(cells, pass.cells);
    }
}

TEST(Walk, StartsOneCellOverWhenTheFirstRowWouldBeginTooLow)
{
    // With the view 9 pixels down, the rows near the top lie at Y -33, -25 and -17. Only -25 is
    // within the 31 to 24 pixels above the rectangle where a first row may start. Here the first
    // row begins at X -96 and the second at -112, the reverse of the view at the origin.
    const std::vector<row> rows = walk_rows(0, 9, 0, 0, 639, 479, TERRAIN_MARGIN);
    ASSERT_GE(rows.size(), 2u);
    expect_cell(rows[0].cells[0], -2, -4, -96, -25);
    expect_cell(rows[1].cells[0], -3, -4, -112, -17);
}

TEST(Walk, RowBoundsHoldForEveryViewPhase)
{
    // Every offset within one 32x16 period of the plane, plus far and negative views and
    // a rectangle that is not at the canvas origin.
    std::vector<std::pair<int32_t, int32_t>> views;
    // The pattern repeats after 32 pixels across, which is cell (+1, +1), and after 16 down, which
    // is cell (-1, +1), so these 512 views cover every phase.
    for (int32_t vy = 0; vy < 16; vy++)
        for (int32_t vx = 0; vx < 32; vx++)
            views.push_back({vx, vy});
    views.push_back({-100003, 77777});
    views.push_back({123457, -98765});
    for (const int32_t left : {0, 37}) {
        const int32_t top = left / 2, right = left + 639, bottom = top + 479;
        for (const auto &[vx, vy] : views) {
            for (const int32_t margin : {TERRAIN_MARGIN, OBJECTS_MARGIN}) {
                SCOPED_TRACE(testing::Message() << "view " << vx << ", " << vy << " left " << left << " M " << margin);
                const std::vector<row> rows = walk_rows(vx, vy, left, top, right, bottom, margin);
                ASSERT_FALSE(rows.empty());
                // These two bounds span eight values and rows are 8 pixels apart, so exactly one
                // row can be the first.
                EXPECT_GE(rows[0].cells[0].Y, top - 31);
                EXPECT_LE(rows[0].cells[0].Y, top - 24);
                // The first row may begin up to 14 pixels further right than the later ones, whose
                // bounds span exactly one 32-pixel step.
                EXPECT_GE(rows[0].cells[0].X, left - 127);
                EXPECT_LE(rows[0].cells[0].X, left - 82);
                const size_t lo = margin == TERRAIN_MARGIN ? 67 : 72;
                // The first row shifts by up to 7 pixels against a fixed lower limit, so at some
                // phases one more row fits.
                EXPECT_TRUE(rows.size() == lo || rows.size() == lo + 1) << rows.size() << " rows";
                EXPECT_LE(rows.back().cells[0].Y, bottom + margin);
                EXPECT_GT(rows.back().cells[0].Y + 8, bottom + margin);
                for (size_t r = 0; r < rows.size(); r++) {
                    const cell &first = rows[r].cells[0];
                    if (r > 0) {
                        EXPECT_GE(first.X, left - 127);
                        EXPECT_LE(first.X, left - 96);
                        EXPECT_EQ(first.Y, rows[r - 1].cells[0].Y + 8);
                    }
                    const size_t n = rows[r].cells.size();
                    // With left at 0, a start at X -97 puts the 24th cell exactly on 639, while a
                    // start at -96 leaves room for only 23.
                    EXPECT_TRUE(n == 23 || n == 24) << n << " cells in row " << r;
                    EXPECT_LE(rows[r].cells.back().X, right);
                    EXPECT_GT(rows[r].cells.back().X + 32, right);
                    // The canvas position is the cell's own reference point moved by the view.
                    EXPECT_EQ(first.X, map_to_screen_x(first.x, first.y) - vx + left);
                    EXPECT_EQ(first.Y, map_to_screen_y(first.x, first.y) - vy + top);
                }
            }
        }
    }
}

TEST(Walk, TheTerrainPassReachesABlockUnderEveryPixel)
{
    for (const auto &[vx, vy] : {std::pair<int32_t, int32_t>{0, 0}, {5, 9}, {-77, 123}, {1000, -3}, {31, 15}}) {
        SCOPED_TRACE(testing::Message() << "view " << vx << ", " << vy);
        std::set<std::pair<int32_t, int32_t>> aligned;
        walk_cells(vx, vy, 0, 0, 639, 479, TERRAIN_MARGIN, [&](int32_t x, int32_t y, int32_t, int32_t) {
            // Both coordinates must be multiples of 4. The mask also works for negative ones: -8 &
            // 3 is 0, -5 & 3 is 3.
            if (((x | y) & 3) == 0)
                aligned.insert({x, y});
        });
        int missing = 0;
        for (int32_t py = 0; py < 480; py++)
            for (int32_t px = 0; px < 640; px++) {
                const int32_t x = screen_to_map_x(vx + px, vy + py), y = screen_to_map_y(vx + px, vy + py);
                // Clearing the low two bits gives the aligned cell of the block under the pixel:
                // (5, 9) belongs to (4, 8), and -5 goes down to -8. Misses are summed so that a
                // gap gives one failure and not one for each pixel.
                missing += aligned.count({x & ~3, y & ~3}) == 0;
            }
        EXPECT_EQ(missing, 0);
    }
}

TEST(Walk, NothingWhenTheFirstRowLiesBelowTheRectangle)
{
    int visited = 0;
    // The top is below the bottom here. A first row would lie at Y 169 or lower on the canvas,
    // while the limit of 100 plus the margin stays under 133.
    walk_cells(0, 0, 0, 200, 639, 100, TERRAIN_MARGIN, [&](int32_t, int32_t, int32_t, int32_t) { visited++; });
    EXPECT_EQ(visited, 0);
}

}  // namespace
