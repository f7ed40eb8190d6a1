// One logic tick of a running level: the player's input, the clock and the end rules, the gnomes.
#include "play/controls.h"
#include "play/game_scene.h"

#include "scene_loop/scene.h"
#include "world/level_state.h"
#include "world/simulation.h"
#include "world/world.h"

static void count_down_and_test_end()
{
    time_left--;
    const bool over = time_left <= 0 || lost > MAX_LOST || saved + lost >= FLOCK_SIZE;
    if (!over)
        return;
    if (saved >= MIN_SAVED_TO_WIN)
        level++;
    current_scene = &level_scene;
}

void game_tick()
{
    // No step returns early: Esc still lets the clock, the end test and the gnomes run.
    read_game_keys();
    update_scroll_speeds();
    scroll_view();
    beacon_button();
    barrier_button();
    count_down_and_test_end();
    // Last, so gnomes saved or lost in the final tick count on the level screen but not
    // towards the decision just taken.
    update_gnomes();
}
