// The game view's status line and pointer, checked against texts drawn where they belong.
#include "fresh_state.h"
#include "game_draw_text.h"
#include "seam_script.h"

#include "scene_loop/display.h"
#include "scene_loop/scene.h"
#include "scene_loop/text.h"
#include "render/tiles.h"
#include "world/level_state.h"
#include "world/world.h"

#include <gtest/gtest.h>

namespace {

// An empty void map (the renderer draws nothing on it), a test font, a black 640x480 canvas.
struct GameDraw : testing::Test {
    borrowed_assets borrowed;
    BITMAP *expected = nullptr;

    void SetUp() override
    {
        fresh_game();
        fill_text_palettes();
        font = test_colour_font();
        canvas = create_bitmap(640, 480);
        expected = create_bitmap(640, 480);
        clear_bitmap(canvas);
        clear_bitmap(expected);
        text_mode(-1);
    }

    void TearDown() override
    {
        destroy_bitmap(canvas);
        destroy_bitmap(expected);
    }

    // The status line as it should read: lost, on the map, saved, clock.
    void expect_line(const char *red, const char *grey, const char *green, const char *clock)
    {
        select_palette(pal_red);
        textout_ex(expected, font, red, 0, 0, -1, -1);
        select_palette(pal_grey);
        textout_ex(expected, font, grey, 100, 0, -1, -1);
        select_palette(pal_green);
        textout_ex(expected, font, green, 200, 0, -1, -1);
        select_palette(pal_grey);
        textout_right_ex(expected, font, clock, 640, 0, -1, -1);
    }
};

TEST_F(GameDraw, StatusLineShowsCountsInTheirColoursAndTheClock)
{
    struct Case {
        int32_t lost, saved, time_left;
        const char *red, *grey, *green, *clock;
    } cases[] = {
        {0, 0, 18000, "0", "256", "0", "05:00"},
        {10, 30, 25200, "10", "216", "30", "07:00"},
        {56, 200, 3600, "56", "0", "200", "01:00"},
        {1, 0, 3599, "1", "255", "0", "00:59"},
        {0, 256, 59, "0", "0", "256", "00:00"},
    };
    for (const Case &c : cases) {
        clear_bitmap(canvas);
        clear_bitmap(expected);
        lost = c.lost;
        saved = c.saved;
        time_left = c.time_left;
        game_scene.draw();
        expect_line(c.red, c.grey, c.green, c.clock);
        EXPECT_EQ(different_pixels(canvas, expected), 0) << c.red << " " << c.grey << " " << c.green << " " << c.clock;
    }
}

TEST_F(GameDraw, EachCountGoesThroughItsOwnPalette)
{
    ASSERT_TRUE(is_color_font(font));
    lost = 10;
    saved = 30;
    game_scene.draw();
    const int h = text_height(font);
    EXPECT_EQ(channels_in(canvas, 0, 0, 99, h - 1), RED);
    EXPECT_EQ(channels_in(canvas, 100, 0, 199, h - 1), GREY);
    EXPECT_EQ(channels_in(canvas, 200, 0, 299, h - 1), GREEN);
    EXPECT_EQ(channels_in(canvas, 560, 0, 639, h - 1), GREY);
    EXPECT_EQ(channels_in(canvas, 0, h, 639, 479), 0);
}

TEST_F(GameDraw, PointerIsDrawnLastWithItsTipUnderTheMouse)
{
    BITMAP *pointer = create_bitmap(16, 16);
    clear_to_color(pointer, bitmap_mask_color(pointer));
    rectfill(pointer, 0, 0, 15, 7, makecol(0, 0, 255));  // the lower half is see-through
    cursor_bmp = pointer;

    // Over the status line: the pointer covers the red 0 at the top-left corner.
    script.mouse_x = 8;
    script.mouse_y = 8;
    game_scene.draw();
    EXPECT_EQ(channels_in(canvas, 0, 0, 15, 7), BLUE);
    EXPECT_EQ(getpixel(canvas, 16, 0), makecol(0, 0, 0));

    // At the bottom-right pixel it starts at (631, 471) and is clipped.
    clear_bitmap(canvas);
    script.mouse_x = 639;
    script.mouse_y = 479;
    game_scene.draw();
    EXPECT_EQ(getpixel(canvas, 631, 471), makecol(0, 0, 255));
    EXPECT_EQ(getpixel(canvas, 639, 478), makecol(0, 0, 255));
    EXPECT_EQ(getpixel(canvas, 630, 471), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(canvas, 631, 470), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(canvas, 631, 479), makecol(0, 0, 0));  // mask colour stays transparent

    cursor_bmp = nullptr;
    destroy_bitmap(pointer);
}

TEST_F(GameDraw, ClockFollowsTheScreenWidth)
{
    script.screen_w = 600;
    game_scene.draw();
    expect_line("0", "256", "0", "");
    select_palette(pal_grey);
    textout_right_ex(expected, font, "05:00", 600, 0, -1, -1);
    EXPECT_EQ(different_pixels(canvas, expected), 0);
}

}  // namespace
