// The level screen: when it starts the level or goes back, and the rows it draws for each result.
#include "folders.h"
#include "fresh_state.h"
#include "game_draw_text.h"
#include "seam_script.h"

#include "scene_loop/display.h"
#include "scene_loop/scene.h"
#include "scene_loop/text.h"
#include "world/level_state.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every test here runs in a folder without a datafile, so that the background never loads: the
// screen keeps a loaded picture for the rest of the run, and the draw tests expect black.
struct WithoutDatafile : testing::Test {
    scratch_folder empty;
    working_in here{empty.path()};
};

struct LevelScreenTick : WithoutDatafile {
    void SetUp() override { enter_after_new_game(); }

    // Level 1's card, as a new game from the menu shows it.
    static void enter_after_new_game()
    {
        fresh_game();
        saved = -1;
        current_scene = &level_scene;
        level_scene.enter();
    }

    // Ticks until the screen asks for another scene; the number of ticks, or -1 after `limit`.
    static int ticks_until_switch(int limit)
    {
        for (int n = 1; n <= limit; n++) {
            level_scene.tick();
            if (current_scene != &level_scene)
                return n;
        }
        return -1;
    }
};

TEST_F(LevelScreenTick, StartsTheLevelByItselfWithThe600thTick)
{
    EXPECT_EQ(ticks_until_switch(1000), 600);
    EXPECT_EQ(current_scene, &game_scene);

    // Entering again starts the countdown afresh.
    current_scene = &level_scene;
    level_scene.enter();
    EXPECT_EQ(ticks_until_switch(1000), 600);
}

TEST_F(LevelScreenTick, KeysInOneTick)
{
    struct Case {
        std::vector<int> keys;
        const scene *to;
    } cases[] = {
        {{KEY_ENTER}, &game_scene},
        {{KEY_ESC}, &menu_scene},
        {{KEY_ENTER, KEY_ESC}, &menu_scene},  // the last key read decides
        {{KEY_ESC, KEY_ENTER}, &game_scene},
        {{KEY_SPACE, KEY_A}, &level_scene},
    };
    for (const Case &c : cases) {
        enter_after_new_game();
        for (int k : c.keys)
            script_key(k);
        level_scene.tick();
        EXPECT_EQ(current_scene, c.to) << "first key " << c.keys[0];
        EXPECT_EQ(script.key_count, 0);
    }
}

TEST_F(LevelScreenTick, CountdownRunningOutOverridesEscInTheSameTick)
{
    for (int n = 1; n < 600; n++)
        level_scene.tick();
    ASSERT_EQ(current_scene, &level_scene);
    script_key(KEY_ESC);
    level_scene.tick();
    EXPECT_EQ(current_scene, &game_scene);
}

TEST_F(LevelScreenTick, AfterTheLastLevelOnlyEscLeaves)
{
    level = 8;
    saved = 230;
    script_key(KEY_ENTER);
    EXPECT_EQ(ticks_until_switch(2000), -1);
    script_key(KEY_ESC);
    level_scene.tick();
    EXPECT_EQ(current_scene, &menu_scene);
}

// One expected text: its palette, how it is aligned at x, and where.
struct line {
    const RGB *pal;
    char align;  // 'l', 'c' or 'r'
    int x, y;
    std::string text;
};

// A 640x480 canvas and the test font; the screen is drawn over black.
struct LevelScreenDraw : WithoutDatafile {
    borrowed_assets borrowed;
    BITMAP *expected = nullptr;
    int h = 0;

    void SetUp() override
    {
        fresh_game();
        fill_text_palettes();
        font = test_colour_font();
        h = text_height(font);
        canvas = create_bitmap(640, 480);
        expected = create_bitmap(640, 480);
        clear_to_color(canvas, makecol(255, 0, 255));  // anything left of this shows a missed clear
        clear_bitmap(expected);
        level_scene.enter();
    }

    void TearDown() override
    {
        destroy_bitmap(canvas);
        destroy_bitmap(expected);
    }

    void draw_expected(const std::vector<line> &lines)
    {
        text_mode(-1);
        for (const line &l : lines) {
            select_palette(l.pal);
            if (l.align == 'l')
                textout_ex(expected, font, l.text.c_str(), l.x, l.y, -1, -1);
            else if (l.align == 'c')
                textout_centre_ex(expected, font, l.text.c_str(), l.x, l.y, -1, -1);
            else
                textout_right_ex(expected, font, l.text.c_str(), l.x, l.y, -1, -1);
        }
    }

    // The card of level `number`, whose time comes from the level table.
    std::vector<line> card(int number)
    {
        const int32_t seconds = level_time[number];
        const std::string time = "Time: " + std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                                 std::to_string(seconds % 60);
        return {
            {pal_green, 'c', 320, 240, "Get Ready for Level " + std::to_string(number) + "!"},
            {pal_grey, 'l', 0, 240 + 2 * h, "Gnomes: 256"},
            {pal_grey, 'r', 640, 240 + 2 * h, time},
            {pal_grey, 'l', 0, 240 + 3 * h, "Min to Guard: 200"},
            {pal_grey, 'r', 640, 240 + 3 * h, "Max to Die: 56"},
        };
    }

    // Result rows, one font row apart from the second row down.
    std::vector<line> results(std::vector<std::pair<const RGB *, std::string>> rows)
    {
        std::vector<line> lines;
        int y = h;
        for (auto &[pal, text] : rows) {
            lines.push_back({pal, 'c', 320, y, text});
            y += h;
        }
        return lines;
    }
};

TEST_F(LevelScreenDraw, ResultsRowsAndTheCard)
{
    struct Case {
        const char *what;
        int32_t level, saved, lost;
        std::vector<std::pair<const RGB *, std::string>> rows;
    } cases[] = {
        {"new game", 1, -1, 0, {}},
        {"all saved", 2, 256, 0,
         {{pal_green, "You guarded 256 gnomes!"},
          {pal_green, "You did very well,"},
          {pal_green, "not a single gnome died!"}}},
        {"200 saved, 10 lost", 5, 200, 10,
         {{pal_green, "You guarded 200 gnomes!"},
          {pal_red, "But you led 10 gnomes"},
          {pal_red, "straight into their death!"},
          {pal_red, "46 gnomes were helpless left back!"}}},
        {"255 saved, 1 lost", 7, 255, 1,
         {{pal_green, "You guarded 255 gnomes!"}, {pal_red, "Only one poor guy didn't make it."}}},
        {"255 saved, none lost", 3, 255, 0,
         {{pal_green, "You guarded 255 gnomes!"}, {pal_red, "Why did you leave back that one?"}}},
        {"Esc at once", 1, 0, 0,
         {{pal_green, "You guarded 0 gnomes!"}, {pal_red, "256 gnomes were helpless left back!"}}},
    };
    for (const Case &c : cases) {
        clear_to_color(canvas, makecol(255, 0, 255));
        clear_bitmap(expected);
        level = c.level;
        saved = c.saved;
        lost = c.lost;
        level_scene.draw();
        draw_expected(results(c.rows));
        draw_expected(card(c.level));
        EXPECT_EQ(different_pixels(canvas, expected), 0) << c.what;
    }
}

TEST_F(LevelScreenDraw, WinMessageReplacesTheCard)
{
    level = 8;
    saved = 230;
    lost = 26;
    level_scene.draw();
    draw_expected(results({{pal_green, "You guarded 230 gnomes!"},
                           {pal_red, "But you led 26 gnomes"},
                           {pal_red, "straight into their death!"}}));
    draw_expected({{pal_green, 'c', 320, 240, "Congratulations! You Win!"},
                   {pal_grey, 'c', 320, 240 + 2 * h, "Now the gnomes can sleep well."}});
    EXPECT_EQ(different_pixels(canvas, expected), 0);
}

TEST_F(LevelScreenDraw, RowsTakeTheirPalettes)
{
    ASSERT_TRUE(is_color_font(font));
    level = 2;
    saved = 200;
    lost = 10;
    level_scene.draw();
    EXPECT_EQ(channels_in(canvas, 0, 0, 639, h - 1), 0);
    EXPECT_EQ(channels_in(canvas, 0, h, 639, 2 * h - 1), GREEN);
    EXPECT_EQ(channels_in(canvas, 0, 2 * h, 639, 5 * h - 1), RED);
    EXPECT_EQ(channels_in(canvas, 0, 5 * h, 639, 240 - 1), 0);
    EXPECT_EQ(channels_in(canvas, 0, 240, 639, 240 + h - 1), GREEN);
    EXPECT_EQ(channels_in(canvas, 0, 240 + 2 * h, 639, 240 + 4 * h - 1), GREY);
}

}  // namespace
