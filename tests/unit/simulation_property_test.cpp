// Thousands of ticks of random worlds with the real generator: the grid and the flock must
// never disagree, and no gnome may appear or vanish uncounted.
#include "world/simulation.h"

#include "frame/platform_script.h"
#include "world/level_state.h"
#include "world/voices.h"
#include "world/world.h"

#include "world_check.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

int pick(int n) { return std::rand() % n; }

// Ground and blocks in aligned 4 x 4 blocks, as level maps give them; mostly grass.
void random_world()
{
    for (int by = 0; by < 64; by++)
        for (int bx = 0; bx < 64; bx++) {
            const int roll = pick(100);
            int32_t ground = TILE_GRASS, item = TILE_NONE;
            if (roll < 10)
                ground = TILE_NONE;
            else if (roll < 22)
                ground = TILE_WATER;
            else if (roll < 32)
                ground = TILE_NONE, item = TILE_BLOCK;
            else if (roll < 35)
                ground = TILE_EXIT;
            else if (roll < 37)
                ground = TILE_TRAP;
            for (int y = by * 4; y < by * 4 + 4; y++)
                for (int x = bx * 4; x < bx * 4 + 4; x++)
                    world[y][x] = {ground, item, nullptr};
        }
}

// The flock in a 16 x 16 square around the start cell, coordinates left unreduced, headings
// drawn in index order; whatever lies below, as a level start places it.
void place_flock(int32_t start_x, int32_t start_y)
{
    for (int i = 0; i < FLOCK_SIZE; i++) {
        gnome &g = gnomes[i];
        g = {GNOME_ACTIVE, start_x + (i & 15) - 8, start_y + (i >> 4) - 8, 0,
             (platform_rand() >> 8) & 7};
        tile_at(g.x, g.y)->gnome = &g;
    }
    beacon_x = start_x;
    beacon_y = start_y;
    saved = lost = 0;
}

// What the player may do to the grid: move the beacon onto a tile without an item, or lay a
// plus of barriers on grass. Both change items only, gnomes or not.
void player_moves_beacon()
{
    const int32_t tx = pick(256), ty = pick(256);
    if (tile_at(tx, ty)->item != TILE_NONE)
        return;
    tile_at(beacon_x, beacon_y)->item = TILE_NONE;
    tile_at(tx, ty)->item = TILE_BEACON;
    beacon_x = tx;
    beacon_y = ty;
}

void player_lays_barriers()
{
    const int32_t tx = pick(256), ty = pick(256);
    const int32_t plus[5][2] = {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};
    for (const auto &d : plus) {
        tile *t = tile_at(tx + d[0], ty + d[1]);
        if (t->item == TILE_NONE && t->ground == TILE_GRASS)
            t->item = TILE_BARRIER;
    }
}

::testing::AssertionResult world_agrees_with_flock()
{
    char why[128];
    if (world_consistent(why, sizeof why))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}

// Stand-in voices, so that every exit, trap and voiced turn is heard by the script.
class FlockProperty : public testing::Test {
protected:
    void SetUp() override
    {
        kept[0] = snd_g1, kept[1] = snd_g2, kept[2] = snd_g3, kept[3] = snd_gd;
        snd_g1 = snd_g2 = snd_g3 = snd_gd = reinterpret_cast<SAMPLE *>(&fake);
    }
    void TearDown() override
    {
        snd_g1 = kept[0], snd_g2 = kept[1], snd_g3 = kept[2], snd_gd = kept[3];
    }
    SAMPLE *kept[4];
    char fake;
};

TEST_F(FlockProperty, RandomWorldsKeepTheGridAndTheFlockInStep)
{

    // Start cells near the map's corner put the square partly outside 0..255.
    const int32_t starts[][2] = {{128, 64}, {0, 0}, {252, 4}};
    for (unsigned seed = 1; seed <= 3; seed++) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        script_reset();
        random_world();
        const int32_t sx = starts[seed - 1][0], sy = starts[seed - 1][1];
        for (int y = sy; y < sy + 4; y++)
            for (int x = sx; x < sx + 4; x++)
                *tile_at(x, y) = {TILE_GRASS, TILE_NONE, nullptr};
        place_flock(sx, sy);
        ASSERT_TRUE(world_agrees_with_flock());

        int moves = 0;
        for (int tick = 0; tick < 3000; tick++) {
            if (tick % 150 == 149)
                player_moves_beacon();
            if (tick % 40 == 39)
                player_lays_barriers();
            int32_t before[FLOCK_SIZE];
            for (int i = 0; i < FLOCK_SIZE; i++)
                before[i] = gnomes[i].x;
            update_gnomes();
            for (int i = 0; i < FLOCK_SIZE; i++)
                moves += gnomes[i].x != before[i];
            ASSERT_TRUE(world_agrees_with_flock()) << "tick " << tick;
        }
        // The run did exercise moves, exits and traps rather than standing still.
        EXPECT_GT(moves, 5000);
        EXPECT_GT(saved + lost, 0);
        EXPECT_GE(script.play_count, saved + lost);  // voiced turns add a few more
    }
}

}  // namespace
