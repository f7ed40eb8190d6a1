// The main loop's scheduling rules, driven one pass at a time with fake scenes.
#include "seam_script.h"

#include "scene_loop/display.h"
#include "scene_loop/main_loop.h"
#include "scene_loop/scene.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string events;        // one letter per call: A/B scene, then e t d l
int a_ticks_until_switch;  // A's tick switches to B when this reaches 0
int a_tick_jump;           // added to ticks by A's first tick: time passing inside a tick

extern const scene fake_b;

void a_enter() { events += "Ae "; }
void a_tick()
{
    events += "At ";
    ticks.fetch_add(a_tick_jump);
    a_tick_jump = 0;
    if (--a_ticks_until_switch == 0)
        current_scene = &fake_b;
}
void a_draw() { events += "Ad "; }
void a_leave() { events += "Al "; }
void b_enter() { events += "Be "; }
void b_tick() { events += "Bt "; }
void b_draw() { events += "Bd "; }
void b_leave() { events += "Bl "; }

const scene fake_a = {a_enter, a_tick, a_draw, a_leave};
const scene fake_b = {b_enter, b_tick, b_draw, b_leave};

int count(const std::string &s, const std::string &what)
{
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        n++;
    return n;
}

struct MainLoop : testing::Test {
    loop_state state{};
    BITMAP *memory_canvas = nullptr;

    void SetUp() override
    {
        script_reset();
        events.clear();
        a_ticks_until_switch = -1;
        a_tick_jump = 0;
        memory_canvas = create_bitmap(8, 8);
        page1 = page2 = nullptr;
        canvas = memory_canvas;
        current_scene = &fake_a;
        state = {0, &fake_a};
    }
    void TearDown() override { destroy_bitmap(memory_canvas); }

    void pass_with_ticks(int32_t value)
    {
        ticks.store(value);
        run_pass(state);
    }
};

TEST_F(MainLoop, OneTickRunsBeforeTheFirstDraw)
{
    pass_with_ticks(0);
    EXPECT_EQ(events, "At Ad ");
    pass_with_ticks(0);  // no new tick due: draw again at once
    EXPECT_EQ(events, "At Ad Ad ");
    pass_with_ticks(1);
    EXPECT_EQ(events, "At Ad Ad At Ad ");
}

TEST_F(MainLoop, BacklogOf122IsCaughtUpAnd123CostsOnlyTwoTicks)
{
    pass_with_ticks(121);  // ticks 0..121 due: 122
    EXPECT_EQ(count(events, "At"), 122);
    EXPECT_EQ(state.ticks_done, 122);

    events.clear();
    state.ticks_done = 0;
    pass_with_ticks(122);  // 123 due
    EXPECT_EQ(count(events, "At"), 2);
    EXPECT_EQ(state.ticks_done, 123);
}

TEST_F(MainLoop, CapSeesTicksThatFallDueDuringATick)
{
    a_tick_jump = 200;  // the first tick takes 200/60 s
    pass_with_ticks(0);
    EXPECT_EQ(events, "At At Ad ");
    EXPECT_EQ(state.ticks_done, 201);
}

TEST_F(MainLoop, SwitchInTheMiddleOfACatchUpSendsTheRestToTheNewScene)
{
    a_ticks_until_switch = 3;
    pass_with_ticks(4);  // five ticks due
    EXPECT_EQ(events, "At At At Al Be Bt Bt Bd ");
    EXPECT_EQ(state.active, &fake_b);
}

TEST_F(MainLoop, TwoPagesAlternateAndTheMemoryCanvasIsCopied)
{
    BITMAP *first = create_bitmap(8, 8), *second = create_bitmap(8, 8);
    page1 = first;
    page2 = second;
    canvas = page1;
    for (int i = 0; i < 3; i++)
        pass_with_ticks(i);
    ASSERT_EQ(script.show_count, 3);
    EXPECT_EQ(script.shown[0], first);
    EXPECT_EQ(script.shown[1], second);
    EXPECT_EQ(script.shown[2], first);
    EXPECT_EQ(canvas, second);
    EXPECT_EQ(script.copy_count, 0);

    // One page only: the memory canvas is copied whole every frame and the page is never shown.
    script_reset();
    page2 = nullptr;
    canvas = memory_canvas;
    for (int i = 3; i < 5; i++)
        pass_with_ticks(i);
    EXPECT_EQ(script.show_count, 0);
    ASSERT_EQ(script.copy_count, 2);
    EXPECT_EQ(script.copied[0], memory_canvas);
    EXPECT_EQ(script.copied[1], memory_canvas);
    EXPECT_EQ(canvas, memory_canvas);

    page1 = nullptr;
    destroy_bitmap(first);
    destroy_bitmap(second);
}

TEST(TickHandler, CountsOnePerCall)
{
    ticks.store(41);
    tick_handler();
    EXPECT_EQ(ticks.load(), 42);
}

}  // namespace
