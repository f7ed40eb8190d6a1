// The title and menu scenes' key handling and countdown, through the scripted seam.
#include "seam_script.h"

#include "scene_loop/scene.h"
#include "world/level_state.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace {

struct Screens : testing::Test {
    void SetUp() override
    {
        script_reset();
        testing::internal::CaptureStdout();  // the scenes' progress lines
    }
    // googletest allows one capture of stdout at a time, so each test ends its own here before the
    // next SetUp starts another; the text is dropped.
    void TearDown() override { testing::internal::GetCapturedStdout(); }
};

TEST_F(Screens, TitleGivesWayToTheMenuOnItsThreeHundredthTick)
{
    current_scene = &intro_scene;
    intro_scene.enter();
    // Ticks 1 to 299 must leave the title in place: a countdown one tick short stops the test in
    // this loop, one too long fails on the tick after it.
    for (int i = 1; i < 300; i++) {
        intro_scene.tick();
        ASSERT_EQ(current_scene, &intro_scene) << "tick " << i;
    }
    intro_scene.tick();
    EXPECT_EQ(current_scene, &menu_scene);
    intro_scene.leave();
}

TEST_F(Screens, TitleLeavesAtEnterOrEscOnlyAtOnce)
{
    const int others[] = {KEY_SPACE, KEY_A, KEY_LEFT, KEY_UP};
    for (int code : {KEY_ENTER, KEY_ESC}) {
        current_scene = &intro_scene;
        intro_scene.enter();
        for (int other : others)
            script_key(other);
        intro_scene.tick();
        EXPECT_EQ(current_scene, &intro_scene) << "other keys do nothing";
        script_key(code);
        intro_scene.tick();
        EXPECT_EQ(current_scene, &menu_scene) << code;
        intro_scene.leave();
    }
}

TEST_F(Screens, MenuKeys)
{
    struct Case {
        const char *what;
        std::initializer_list<int> keys;
        const scene *next;
        int32_t level_after, saved_after;
    };
    // A case queues all its keys before a single tick. The menu takes them in order and the last
    // one that counts picks the scene, so Esc then Space ends in level_scene, while the reset made
    // by Enter stays when Esc follows.
    const Case cases[] = {
        {"enter starts a new game", {KEY_ENTER}, &level_scene, 1, -1},
        {"space continues", {KEY_SPACE}, &level_scene, 5, 120},
        {"esc leaves", {KEY_ESC}, &quit_scene, 5, 120},
        {"enter then esc quits, after the reset", {KEY_ENTER, KEY_ESC}, &quit_scene, 1, -1},
        {"esc then space continues", {KEY_ESC, KEY_SPACE}, &level_scene, 5, 120},
        {"other keys do nothing", {KEY_A, KEY_LEFT, KEY_0}, &menu_scene, 5, 120},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Enter overwrites these globals, so each case sets them again, to values that differ from
        // the reset's 1 and -1.
        level = 5;
        saved = 120;
        current_scene = &menu_scene;
        for (int code : c.keys)
            script_key(code);
        menu_scene.tick();
        EXPECT_EQ(current_scene, c.next);
        EXPECT_EQ(level, c.level_after);
        EXPECT_EQ(saved, c.saved_after);
        EXPECT_FALSE(script.key_count) << "the buffer is emptied";
    }
    // Both globals outlive the test, so they go back to a new game's values.
    level = 1;
    saved = -1;
}

TEST_F(Screens, SpaceBeforeAnyGameLeadsToTheFirstCard)
{
    level = 1;
    saved = -1;
    current_scene = &menu_scene;
    script_key(KEY_SPACE);
    menu_scene.tick();
    EXPECT_EQ(current_scene, &level_scene);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(saved, -1);
}

}  // namespace
