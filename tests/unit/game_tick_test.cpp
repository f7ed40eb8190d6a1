// The game tick through the scripted seam: scrolling, the beacon and barriers, the end rules.
#include "fresh_state.h"
#include "headless.h"
#include "seam_script.h"

#include "scene_loop/scene.h"
#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace {

// An empty void map, every gnome already gone, a level just started with time to spare.
struct GameTick : testing::Test {
    void SetUp() override { start_fresh(); }

    // Also the start of each case of a table.
    static void start_fresh()
    {
        fresh_game();
        // The end rules show only as a change of current_scene, so it has to start at the game
        // scene.
        current_scene = &game_scene;
    }

    // Ticks the game scene directly, whatever current_scene says, so a test can go on ticking
    // after the level has ended.
    static void tick() { game_scene.tick(); }

    // Puts the view so that the pointer, left in the middle of the screen, is over cell (x, y).
    static void point_at(int x, int y)
    {
        // The middle is also far from the outermost pixels, so a click never scrolls the view away
        // from its cell.
        script.mouse_x = script.screen_w / 2;
        script.mouse_y = script.screen_h / 2;
        centre_view_on_cell(x, y);
    }

    static void click(int buttons, int x, int y)
    {
        point_at(x, y);
        // The button stays down after this tick; a further tick() acts as a held button.
        script.mouse_b = buttons;
        tick();
    }

    // Gnome 0, ready to step in heading 0 from (10, 10) onto (11, 11), whose ground is `onto`.
    static void gnome_about_to_enter(int32_t onto)
    {
        // The gnome and its cell must agree: the record holds (10, 10) and that cell points back
        // at it. Call this after start_fresh(), which sets the game up anew.
        gnomes[0] = gnome{GNOME_ACTIVE, 10, 10, 0, 0};
        tile_at(10, 10)->gnome = &gnomes[0];
        tile_at(11, 11)->ground = onto;
        script_draws({0x100});  // bit 8 set: keep the heading and walk on
    }
};

TEST_F(GameTick, ArrowKeysAccelerateReverseHoldAndStop)
{
    script.held[KEY_LEFT] = 1;
    // Speed grows by 4 a tick up to 16, and the view moves by the new speed in the same tick:
    // after five ticks x is -56.
    const int32_t left[] = {-4, -8, -12, -16, -16};
    int32_t x = 0;
    for (int32_t speed : left) {
        tick();
        x += speed;
        EXPECT_EQ(scroll_dx, speed);
        EXPECT_EQ(view_x, x);
    }

    script.held[KEY_LEFT] = 0;
    script.held[KEY_RIGHT] = 1;
    tick();
    EXPECT_EQ(scroll_dx, 4);  // a reversal drops to 0 and starts the other way at once
    EXPECT_EQ(view_x, x + 4);

    // Speed is now 8. The two ticks with both keys held add 8 each, so the view has gone 4 + 8 + 8
    // + 8 = 28 back from x.
    tick();
    script.held[KEY_LEFT] = 1;
    tick();
    tick();
    EXPECT_EQ(scroll_dx, 8);  // both held keep the speed reached
    EXPECT_EQ(view_x, x + 4 + 8 + 8 + 8);

    // Letting go stops at once, with no slowing down: the view stays at x + 28.
    script.held[KEY_LEFT] = script.held[KEY_RIGHT] = 0;
    tick();
    EXPECT_EQ(scroll_dx, 0);
    EXPECT_EQ(view_x, x + 28);
    EXPECT_EQ(view_y, 0);
}

TEST_F(GameTick, UpAndDownReachEightPixelsInFourTicks)
{
    script.held[KEY_DOWN] = 1;
    const int32_t down[] = {2, 4, 6, 8, 8};
    for (int32_t speed : down) {
        tick();
        EXPECT_EQ(scroll_dy, speed);
    }
    // 2 + 4 + 6 + 8 + 8 = 28. The way up mirrors it, its first tick going straight from 8 to -2,
    // so the view returns to 0.
    EXPECT_EQ(view_y, 28);

    script.held[KEY_DOWN] = 0;
    script.held[KEY_UP] = 1;
    const int32_t up[] = {-2, -4, -6, -8, -8};
    for (int32_t speed : up) {
        tick();
        EXPECT_EQ(scroll_dy, speed);
    }
    EXPECT_EQ(view_y, 0);
    EXPECT_EQ(view_x, 0);
}

TEST_F(GameTick, MouseScrollsOnlyOnTheOutermostPixelAndOnlyOutwards)
{
    struct Case {
        int screen_w, x, y, mx, my, dx, dy;
    } cases[] = {
        {640, 639, 240, 40, 0, 16, 0},      // clamped to 16 sideways
        {640, 320, 0, 0, -40, 0, -8},       // and to 8 vertically
        {640, 0, 240, -3, 7, -3, 0},
        {640, 320, 479, 5, 5, 0, 5},
        {640, 639, 479, 40, 40, 16, 8},     // a corner scrolls both axes
        {640, 0, 0, -20, -20, -16, -8},
        {640, 638, 240, 40, 0, 0, 0},       // one pixel in from the edge
        {640, 320, 240, 40, 40, 0, 0},
        {640, 639, 240, -10, 0, 0, 0},      // pulled back inwards
        {640, 0, 0, 10, 10, 0, 0},
        {800, 639, 240, 10, 0, 0, 0},       // the edge follows the screen width
        {800, 799, 240, 10, 0, 10, 0},
    };
    for (const Case &c : cases) {
        // Each row needs the view back at 0, because the checks below read the view position
        // itself as the distance scrolled.
        start_fresh();
        script.screen_w = c.screen_w;
        script.mouse_x = c.x;
        script.mouse_y = c.y;
        script.mickey_x = c.mx;
        script.mickey_y = c.my;
        tick();
        EXPECT_EQ(view_x, c.dx) << "pointer " << c.x << "," << c.y << " pushed " << c.mx << "," << c.my;
        EXPECT_EQ(view_y, c.dy) << "pointer " << c.x << "," << c.y << " pushed " << c.mx << "," << c.my;
        // Read every tick: movement made away from an edge never scrolls later.
        EXPECT_EQ(script.mickey_x, 0);
        EXPECT_EQ(script.mickey_y, 0);
    }
}

TEST_F(GameTick, MouseAndKeyboardScrollingAddUp)
{
    script.held[KEY_RIGHT] = 1;
    script.mouse_x = 639;
    script.mickey_x = 40;
    tick();
    // The limit of 16 holds for each source alone: 40 mickeys are cut to 16 and the key's first
    // step of 4 comes on top.
    EXPECT_EQ(view_x, 4 + 16);
}

TEST_F(GameTick, OtherButtonCombinationsDoNothing)
{
    // Bits 1, 2 and 4 are left, right and middle. Only exactly 1 or exactly 2 acts, so left and
    // right together (3) neither place nor sweep.
    for (int buttons : {3, 4, 6, 5}) {
        start_fresh();
        for (int y = 98; y <= 102; y++)
            for (int x = 98; x <= 102; x++)
                tile_at(x, y)->ground = TILE_GRASS;
        // Grass all around would take new barriers, and this one would vanish in a sweep, so
        // either action would show.
        tile_at(101, 100)->item = TILE_BARRIER;
        click(buttons, 100, 100);
        for (int y = 98; y <= 102; y++)
            for (int x = 98; x <= 102; x++)
                EXPECT_EQ(tile_at(x, y)->item, x == 101 && y == 100 ? TILE_BARRIER : TILE_NONE)
                    << "buttons " << buttons << " at " << x << "," << y;
        EXPECT_EQ(beacon_x, 0);
        EXPECT_EQ(beacon_y, 0);
    }
}

TEST_F(GameTick, RightClickOnABlockSweepsBarriersButLeavesTheBeacon)
{
    beacon_x = beacon_y = 5;
    tile_at(5, 5)->item = TILE_BEACON;
    tile_at(50, 50)->item = TILE_BLOCK;
    tile_at(49, 49)->item = TILE_BARRIER;
    tile_at(51, 50)->item = TILE_BARRIER;
    tile_at(52, 50)->item = TILE_BARRIER;  // outside the 3x3 square
    // The sweep covers 49 to 51 on both axes and happens even though the block keeps the beacon
    // from moving here.
    click(2, 50, 50);
    EXPECT_EQ(beacon_x, 5);
    EXPECT_EQ(beacon_y, 5);
    EXPECT_EQ(tile_at(5, 5)->item, TILE_BEACON);
    EXPECT_EQ(tile_at(50, 50)->item, TILE_BLOCK);
    EXPECT_EQ(tile_at(49, 49)->item, TILE_NONE);
    EXPECT_EQ(tile_at(51, 50)->item, TILE_NONE);
    EXPECT_EQ(tile_at(52, 50)->item, TILE_BARRIER);
}

TEST_F(GameTick, RightClickOnABarrierTakesTwoTicks)
{
    beacon_x = beacon_y = 5;
    tile_at(5, 5)->item = TILE_BEACON;
    tile_at(50, 50)->ground = TILE_GRASS;
    tile_at(50, 50)->item = TILE_BARRIER;
    // Whether the beacon may move is settled by the item found before the sweep. The barrier still
    // counts in this tick, so it is removed and the beacon stays at (5, 5).
    click(2, 50, 50);
    EXPECT_EQ(tile_at(50, 50)->item, TILE_NONE);
    EXPECT_EQ(beacon_x, 5);
    EXPECT_EQ(tile_at(5, 5)->item, TILE_BEACON);

    // The right button is still held, and the cell is now empty, so the beacon moves.
    tick();
    EXPECT_EQ(tile_at(50, 50)->item, TILE_BEACON);
    EXPECT_EQ(tile_at(5, 5)->item, TILE_NONE);
    EXPECT_EQ(beacon_x, 50);
    EXPECT_EQ(beacon_y, 50);
}

TEST_F(GameTick, TheBeaconGoesOntoAnyGroundWithoutAnItem)
{
    // TILE_NONE is void ground: even that takes the beacon, unlike a barrier, which needs grass.
    for (int32_t ground : {TILE_WATER, TILE_EXIT, TILE_TRAP, TILE_GRASS, TILE_NONE}) {
        start_fresh();
        beacon_x = beacon_y = 5;
        tile_at(5, 5)->item = TILE_BEACON;
        tile_at(70, 30)->ground = ground;
        click(2, 70, 30);
        EXPECT_EQ(tile_at(70, 30)->item, TILE_BEACON) << "ground " << ground;
        EXPECT_EQ(tile_at(5, 5)->item, TILE_NONE) << "ground " << ground;
        EXPECT_EQ(beacon_x, 70);
        EXPECT_EQ(beacon_y, 30);
    }
}

TEST_F(GameTick, FirstBeaconMoveClearsTheStartCell)
{
    // A map without a start puts the beacon at (-1, -1), that is cell (255, 255).
    beacon_x = beacon_y = -1;
    tile_at(255, 255)->ground = TILE_GRASS;
    // No beacon was ever drawn on this cell, yet the first move clears whatever barrier lies
    // there, since it is the beacon's recorded place.
    tile_at(255, 255)->item = TILE_BARRIER;
    click(2, 40, 60);
    EXPECT_EQ(tile_at(255, 255)->item, TILE_NONE);
    EXPECT_EQ(tile_at(40, 60)->item, TILE_BEACON);
    EXPECT_EQ(beacon_x, 40);
    EXPECT_EQ(beacon_y, 60);
}

TEST_F(GameTick, FirstBeaconMoveLeavesABlockOnTheStartCell)
{
    // Clearing it would punch an invisible, walkable hole into the block.
    beacon_x = beacon_y = -1;
    tile_at(255, 255)->item = TILE_BLOCK;
    // Only the clearing is skipped; the beacon still moves to the clicked cell.
    click(2, 40, 60);
    EXPECT_EQ(tile_at(255, 255)->item, TILE_BLOCK);
    EXPECT_EQ(tile_at(40, 60)->item, TILE_BEACON);
    EXPECT_EQ(beacon_x, 40);
}

TEST_F(GameTick, BarriersGoOnGrassWithoutAnItemInAPlusShape)
{
    for (int y = 99; y <= 101; y++)
        for (int x = 99; x <= 101; x++)
            tile_at(x, y)->ground = TILE_GRASS;
    // Each arm but the right one has its own obstacle: water above, an exit to the left, a block
    // below. The corners are plain grass and stay empty only because of the plus shape.
    tile_at(100, 99)->ground = TILE_WATER;
    tile_at(99, 100)->ground = TILE_EXIT;
    tile_at(100, 101)->item = TILE_BLOCK;
    struct gnome walker{GNOME_ACTIVE, 101, 100, 5, 0};  // a gnome does not keep a barrier off
    tile_at(101, 100)->gnome = &walker;
    click(1, 100, 100);
    // walker is a local, so the world must not keep a pointer to it once the test returns.
    tile_at(101, 100)->gnome = nullptr;

    // Rows are y and columns are x, hence the index [dy + 1][dx + 1].
    const int32_t expected[3][3] = {
        {TILE_NONE, TILE_NONE, TILE_NONE},
        {TILE_NONE, TILE_BARRIER, TILE_BARRIER},
        {TILE_NONE, TILE_BLOCK, TILE_NONE},
    };
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            EXPECT_EQ(tile_at(100 + dx, 100 + dy)->item, expected[dy + 1][dx + 1]) << dx << "," << dy;
}

TEST_F(GameTick, ClicksAtTheMapEdgeReachAcrossIt)
{
    for (auto &row : world)
        for (tile &t : row)
            t.ground = TILE_GRASS;
    // Coordinates wrap at 256, so the right and lower arms land on x = 0 and y = 0. Cell (0, 0) is
    // only a diagonal neighbour and stays empty.
    click(1, 255, 255);
    for (auto [x, y] : {std::pair{255, 255}, {0, 255}, {255, 0}, {254, 255}, {255, 254}})
        EXPECT_EQ(tile_at(x, y)->item, TILE_BARRIER) << x << "," << y;
    EXPECT_EQ(tile_at(0, 0)->item, TILE_NONE);

    // A fresh game already records the beacon at (0, 0), so this moves it onto its own cell:
    // clearing the old place must not wipe the new beacon. The sweep reaches 255 but not 254, two
    // cells away.
    click(2, 0, 0);
    EXPECT_EQ(tile_at(0, 0)->item, TILE_BEACON);
    for (auto [x, y] : {std::pair{255, 255}, {0, 255}, {255, 0}})
        EXPECT_EQ(tile_at(x, y)->item, TILE_NONE) << x << "," << y;
    EXPECT_EQ(tile_at(254, 255)->item, TILE_BARRIER);
    EXPECT_EQ(tile_at(255, 254)->item, TILE_BARRIER);
}

// A level ends when the clock reaches 0, more than 56 are lost, saved and lost add up to 256, or
// Esc is pressed. With 57 lost at most 199 can be saved, so 200 is out of reach. The level number
// rises only if 200 are saved and Esc was not the cause.
TEST_F(GameTick, EndOfLevelRules)
{
    struct Case {
        const char *what;
        int32_t time_left, saved, lost;
        bool esc;
        bool ends;
        int32_t level_after;
    } cases[] = {
        {"time runs out", 1, 0, 0, false, true, 1},
        {"one tick left", 2, 0, 0, false, false, 1},
        {"57 lost", 1000, 0, 57, false, true, 1},
        {"56 lost", 1000, 0, 56, false, false, 1},
        {"none left, won", 1000, 200, 56, false, true, 2},
        {"none left, lost", 1000, 199, 57, false, true, 1},
        {"one left", 1000, 200, 55, false, false, 1},
        {"200 saved alone does not end", 1000, 200, 0, false, false, 1},
        {"200 saved at the time out", 1, 200, 0, false, true, 2},
        {"199 saved at the time out", 1, 199, 0, false, true, 1},
        {"Esc with 220 saved", 1000, 220, 0, true, true, 1},
    };
    for (const Case &c : cases) {
        start_fresh();
        time_left = c.time_left;
        saved = c.saved;
        lost = c.lost;
        if (c.esc)
            script_key(KEY_ESC);
        tick();
        // The clock drops by one in every case, including those that end the level.
        EXPECT_EQ(time_left, c.time_left - 1) << c.what;
        EXPECT_EQ(current_scene, c.ends ? &level_scene : &game_scene) << c.what;
        EXPECT_EQ(level, c.level_after) << c.what;
    }

    start_fresh();
    // The tick counts past level 7 without wrapping; 256 saved and 0 lost leaves no gnome, so the
    // level ends.
    level = 7;
    saved = 256;
    tick();
    EXPECT_EQ(level, 8);
}

TEST_F(GameTick, OtherKeysAreReadAndIgnored)
{
    script_key(KEY_ENTER);
    script_key(KEY_SPACE);
    script_key(KEY_A);
    tick();
    // One tick empties the whole key queue, not just its first key.
    EXPECT_EQ(script.key_count, 0);
    EXPECT_EQ(current_scene, &game_scene);
}

TEST_F(GameTick, GnomesMoveAfterTheEndTest)
{
    // Saved in the last tick: counted, but too late to win the level.
    gnome_about_to_enter(TILE_EXIT);
    // The end test sees 199 saved and the clock going from 1 to 0, so the level ends unwon; the
    // gnome then steps onto the exit and makes it 200.
    saved = 199;
    time_left = 1;
    tick();
    EXPECT_EQ(saved, 200);
    EXPECT_EQ(current_scene, &level_scene);
    EXPECT_EQ(level, 1);

    // The 57th loss ends the level only in the next tick.
    start_fresh();
    gnome_about_to_enter(TILE_TRAP);
    // The end test still sees 56, which is allowed; the trap makes it 57 afterwards.
    lost = 56;
    tick();
    EXPECT_EQ(lost, 57);
    EXPECT_EQ(current_scene, &game_scene);
    tick();
    EXPECT_EQ(current_scene, &level_scene);

    // Esc does not cut the tick short.
    start_fresh();
    gnome_about_to_enter(TILE_EXIT);
    script_key(KEY_ESC);
    tick();
    EXPECT_EQ(current_scene, &level_scene);
    // The gnome was saved although the scene had already changed, so the rest of the tick ran.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(time_left, 17999);
}

}  // namespace
