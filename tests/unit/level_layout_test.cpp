// The levels as built, decoded by the game's own loader: before the level that teaches the
// wrap (EDGE_LEVEL), every exit lies the way it looks from the start, so the beacon on an exit
// pulls the flock towards it; and level 1 shows an exit on its first screen.
#include "folders.h"
#include "headless.h"
#include "maprules.h"

#include "world/level_load.h"
#include "world/level_state.h"
#include "world/world.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int STATUS_LINE_H = 24;  // the row of text along the top hides what lies beneath

struct BuiltLevels : testing::Test {
    scratch_folder dir;
    void load(int n)
    {
        level = n;
        load_level();
    }
};

TEST_F(BuiltLevels, ExitsLieTheWayTheyLookBeforeTheWrapIsTaught)
{
    SKIP_WITHOUT_DATAFILE();
    ASSERT_TRUE(dir.link_datafile(packed_datafile()));
    working_in here(dir.path());
    for (int n = 1; n < EDGE_LEVEL; n++) {
        load(n);
        const int32_t sx = beacon_x, sy = beacon_y;  // the start cell
        int exits = 0, far = 0;
        for (int32_t y = 0; y < MAP_SIZE; y++)
            for (int32_t x = 0; x < MAP_SIZE; x++)
                if (tile_at(x, y)->ground == TILE_EXIT) {
                    exits++;
                    far += std::abs(x - sx) >= 128 || std::abs(y - sy) >= 128;
                }
        EXPECT_GT(exits, 0) << "level " << n;
        EXPECT_EQ(far, 0) << "level " << n << ": exit cells 128 or more from the start on an axis";
    }
}

TEST_F(BuiltLevels, LevelOneShowsAnExitOnItsFirstScreen)
{
    SKIP_WITHOUT_DATAFILE();
    ASSERT_TRUE(dir.link_datafile(packed_datafile()));
    working_in here(dir.path());
    load(1);
    bool seen = false;
    for (int32_t y = 0; y < MAP_SIZE; y++)
        for (int32_t x = 0; x < MAP_SIZE; x++) {
            const int px = cell_middle_x(x, y) - view_x, py = cell_middle_y(x, y) - view_y;
            seen |= tile_at(x, y)->ground == TILE_EXIT && px >= 0 && px < 640 && py >= STATUS_LINE_H && py < 480;
        }
    EXPECT_TRUE(seen);
}

}  // namespace
