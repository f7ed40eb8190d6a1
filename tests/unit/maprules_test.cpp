// The fairness rules of a level's map: trap fields that straight fences close, no way round the
// world's edge before it is taught, and a first screen that shows the way.
#include "maprules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A map of water with `rows` drawn from map pixel (col, row), in the sources' characters; map
// row r is source line r + 1.
level_map draw(int col, int row, const std::vector<std::string> &rows)
{
    level_map m = {};
    for (int r = 0; r < MAP_PICTURE_SIDE; r++) {
        for (int c = 0; c < MAP_PICTURE_SIDE; c++)
            m.pix[r][c] = PIX_WATER;
        m.row_line[r] = r + 1;
    }
    for (size_t r = 0; r < rows.size(); r++)
        for (size_t c = 0; c < rows[r].size(); c++) {
            const char ch = rows[r][c];
            const int v = ch == '.' ? PIX_GRASS : ch == '^' ? PIX_TRAP : ch == 'E' ? PIX_EXIT : ch == '_' ? PIX_VOID
                        : ch == '#' ? PIX_BLOCK : ch == 'S' ? PIX_START : PIX_WATER;
            const int mc = (col + int(c)) & 63, mr = (row + int(r)) & 63;
            m.pix[mr][mc] = (unsigned char)v;
            if (ch == 'S') {
                m.start_col = mc;
                m.start_row = mr;
            }
        }
    return m;
}

std::string faults(const level_map &m, int level_number)
{
    char report[2048];
    check_map_rules("lvl.txt", m, level_number, report, sizeof report);
    return report;
}

// A meadow with the start near its top and the exit straight down the rows, in sight; `lane`
// goes in between, from map row 8.
level_map meadow_with(const std::vector<std::string> &lane)
{
    std::vector<std::string> rows = {
        "..........",
        "..........",
        "....S.....",
        "..........",
        "..........",
    };
    rows.insert(rows.end(), lane.begin(), lane.end());
    rows.push_back("..........");
    rows.push_back("....EE....");
    return draw(10, 3, rows);
}

TEST(MapRules, TrapFieldsMustCloseWithFencesAlongTheLane)
{
    struct {
        const char *what;
        std::vector<std::string> lane;
        const char *expected;  // "" for a fair map, else the start of the one fault
    } cases[] = {
        {"fields between water, the lane between them", {"~~~....~~~", "~^^....^^~", "~^^....^^~", "~~~....~~~"}, ""},
        {"a field whose end meets the meadow", {"...........", "~^^........", "~^^........", "~~~~~~~~~.."},
         "lvl.txt:10:12: grass touches this trap field on sides that meet at a corner (top, right)"},
        {"an L-shaped field", {"~~~....~~~", "~^^^...~~~", "~^^....~~~", "~~~....~~~"},
         "lvl.txt:10:12: trap field is no rectangle"},
        {"grass only at a corner", {"~~~~~~....", "~^^~~.....", "~^^~......", "~~~......."},
         "lvl.txt:12:14: grass touches a trap field only at its corner"},
        {"void on the fence line", {"~~~....~~~", "~^^_...~~~", "~^^....~~~", "~~~....~~~"},
         "lvl.txt:10:14: no barrier can be laid here"},
    };
    for (const auto &c : cases) {
        const std::string report = faults(meadow_with(c.lane), 3);
        if (c.expected[0] == '\0')
            EXPECT_EQ(report, "") << c.what;
        else
            EXPECT_EQ(report.rfind(c.expected, 0), 0u) << c.what << ": " << report;
    }
}

TEST(MapRules, GrassCloserToTheExitAcrossTheEdgeIsRefusedBeforeTheEdgeIsTaught)
{
    // A long meadow: its west end lies closer to the exit in the east across the edge.
    std::vector<std::string> rows(12, std::string(60, '.'));
    rows[2][3] = 'S';
    rows[10][50] = 'E';
    const level_map m = draw(1, 2, rows);
    pixel first;
    EXPECT_GT(edge_share(m, &first), EDGE_SHARE_MAX * 10);
    EXPECT_EQ(first.c, 1);
    EXPECT_NE(faults(m, EDGE_LEVEL - 1).find("lvl.txt:3:2: "), std::string::npos);
    EXPECT_EQ(faults(m, EDGE_LEVEL).find("edge of the world"), std::string::npos);
}

TEST(MapRules, FirstScreenShowsTheWayOrTheProblem)
{
    // The way leaves the start up the rows, off the first screen, and no exit or trap shows.
    const level_map up = draw(20, 10, {
        "~~~~EE~~~~", "..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", "..........", "......S...", "..........", "..........",
    });
    EXPECT_NE(faults(up, 2).find("lvl.txt:19:27: the way from the start leaves the first screen"),
              std::string::npos)
        << faults(up, 2);
    // The same way down the rows stays on it.
    const level_map down = draw(20, 10, {
        "..........", "......S...", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", "..........", "..........", "..........", "~~~~~~~~~~",
        "..........", "..........", "....EE....",
    });
    EXPECT_EQ(faults(down, 2).find("first screen"), std::string::npos) << faults(down, 2);
}

}  // namespace
