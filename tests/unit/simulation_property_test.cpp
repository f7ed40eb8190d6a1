// Thousands of ticks of random worlds with the real generator: the grid and the flock must
// never disagree, and no gnome may appear or vanish uncounted. The worlds are started from
// random map pictures by the level start, and the player's clicks go through the real controls.
#include "world/simulation.h"

#include "fresh_state.h"
#include "headless.h"
#include "seam_script.h"
#include "world_check.h"

#include "play/controls.h"
#include "world/level_load.h"
#include "world/level_state.h"
#include "world/map_format.h"
#include "world/voices.h"
#include "world/world.h"

#include <allegro.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

int pick(int n) { return std::rand() % n; }

// Mostly grass, with water, blocks, exits, traps, void and a code without a meaning; the one
// start pixel at (start_px, start_py) and a second start later on, which makes an exit.
BITMAP *random_map(int start_px, int start_py)
{
    BITMAP *map = create_bitmap_ex(8, MAP_PICTURE_SIDE, MAP_PICTURE_SIDE);
    for (int py = 0; py < MAP_PICTURE_SIDE; py++)
        for (int px = 0; px < MAP_PICTURE_SIDE; px++) {
            const int roll = pick(100);
            int code = PIX_GRASS;
            if (roll < 8)
                code = PIX_VOID;
            else if (roll < 10)
                code = 9;
            else if (roll < 22)
                code = PIX_WATER;
            else if (roll < 32)
                code = PIX_BLOCK;
            else if (roll < 35)
                code = PIX_EXIT;
            else if (roll < 37)
                code = PIX_TRAP;
            putpixel(map, px, py, code);
        }
    putpixel(map, start_px, start_py, PIX_START);
    putpixel(map, (start_px + 7) % MAP_PICTURE_SIDE, MAP_PICTURE_SIDE - 1, PIX_START);
    return map;
}

// The player clicks `buttons` on cell (x, y), through the same controls as the game tick.
void player_clicks(int buttons, int32_t x, int32_t y)
{
    script.mouse_x = script.screen_w / 2;
    script.mouse_y = script.screen_h / 2;
    centre_view_on_cell(x, y);
    script.mouse_b = buttons;
    beacon_button();
    barrier_button();
    script.mouse_b = 0;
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
    void SetUp() override { snd_g1 = snd_g2 = snd_g3 = snd_gd = reinterpret_cast<SAMPLE *>(&fake); }
    borrowed_assets voices_given_back;
    char fake;
};

TEST_F(FlockProperty, RandomWorldsKeepTheGridAndTheFlockInStep)
{
    constexpr int RIGHT_BUTTON = 2, LEFT_BUTTON = 1;
    // Start pixels at the map's corner and edge put the flock's square partly outside 0..255.
    const int starts[][2] = {{32, 16}, {0, 0}, {63, 1}};
    for (unsigned seed = 1; seed <= 3; seed++) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        fresh_game();
        BITMAP *map = random_map(starts[seed - 1][0], starts[seed - 1][1]);
        start_level(map);
        destroy_bitmap(map);
        ASSERT_TRUE(world_agrees_with_flock());

        int moves = 0;
        for (int tick = 0; tick < 3000; tick++) {
            // Barriers often; now and then the beacon, onto a cell beside fresh barriers, which
            // its click sweeps away.
            if (tick % 40 == 39)
                player_clicks(LEFT_BUTTON, pick(256), pick(256));
            if (tick % 150 == 149) {
                const int32_t x = pick(256), y = pick(256);
                player_clicks(LEFT_BUTTON, x + 1, y);
                player_clicks(RIGHT_BUTTON, x, y);
            }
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
