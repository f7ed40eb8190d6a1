// Soak: every level played again and again through the real game tick with random hands,
// checking the grid, the flock and the end rules after every single tick.
//   soak [TICKS [SEED]]   (default 500000 ticks)
#include "hands.h"
#include "headless.h"
#include "nearest_exit.h"
#include "seam_script.h"
#include "world_check.h"

#include "scene_loop/display.h"
#include "scene_loop/scene.h"
#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t LEVELS = 7;

bool failed(const char *what, long tick)
{
    std::fprintf(stderr, "soak: tick %ld: %s\n", tick, what);
    return false;
}

bool world_holds(long tick)
{
    char why[128];
    return world_consistent(why, sizeof why) || failed(why, tick);
}

struct tally {
    long ticks = 0, levels = 0, by_esc = 0, by_time = 0, by_lost = 0, by_empty = 0, won = 0;
    long guided = 0;
};

// A player who knows the map, so that levels are also won and emptied, not only lost: the
// beacon goes onto the exit nearest the start, by scrolling until that exit shows and
// right-clicking on it; then the hands leave the arrows and buttons alone.
struct guide {
    int32_t tx, ty;  // the exit cell
    bool placed;
};

// False when the map has no exit.
bool aim_at_nearest_exit(guide &g)
{
    g.placed = false;
    return nearest_exit(beacon_x, beacon_y, g.tx, g.ty);
}

void guided_hands(guide &g, dice &d)
{
    for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN})
        script.held[k] = 0;
    script.mouse_b = 0;
    if (g.placed || (beacon_x == g.tx && beacon_y == g.ty)) {
        g.placed = true;
        script.mouse_x = 100 + d.below(440);  // idle, away from the edges
        script.mouse_y = 100 + d.below(280);
        return;
    }
    // The centre of the exit's diamond, where the view now shows it.
    const int32_t px = cell_middle_x(g.tx, g.ty) - view_x;
    const int32_t py = cell_middle_y(g.tx, g.ty) - view_y;
    const int margin = 16;  // more than one tick of scrolling
    if (px >= margin && px < script.screen_w - margin && py >= margin && py < script.screen_h - margin) {
        script.mouse_x = px;
        script.mouse_y = py;
        script.mouse_b = 2;
        return;
    }
    script.held[KEY_LEFT] = px < margin;
    script.held[KEY_RIGHT] = px >= script.screen_w - margin;
    script.held[KEY_UP] = py < margin;
    script.held[KEY_DOWN] = py >= script.screen_h - margin;
}

// One attempt at `lvl` until the tick leaves the game scene. Half the random attempts get a
// shorter clock, so that more starts and ends fit into the run; guided ones keep theirs.
bool play_level(int32_t lvl, bool guided, dice &d, long budget, tally &t)
{
    level = lvl;
    current_scene = &game_scene;
    game_scene.enter();
    if (!world_holds(t.ticks))
        return false;
    guide g{};
    guided = guided && aim_at_nearest_exit(g);
    t.guided += guided;
    if (!guided && d.one_in(2))
        time_left = 1 + d.below(time_left);
    while (current_scene == &game_scene) {
        const int32_t level_before = level, saved_before = saved, lost_before = lost;
        const int32_t time_before = time_left;
        // Esc now and then: about one random attempt in three ends by it.
        hands_report hands{false};
        if (guided)
            guided_hands(g, d);
        else
            hands = random_hands(d, 20000);
        game_scene.tick();
        t.ticks++;
        if (t.ticks % 61 == 0)
            game_scene.draw();  // the view at random scroll positions, under the same checks
        if (!world_holds(t.ticks))
            return false;
        // The end test sees the counters before this tick's gnome step and the clock after its count.
        const bool out_of_time = time_before - 1 <= 0;
        const bool too_many_lost = lost_before > 56;
        const bool none_left = saved_before + lost_before > 255;
        const bool over = out_of_time || too_many_lost || none_left;
        const bool ended = current_scene != &game_scene;
        if (ended && current_scene != &level_scene)
            return failed("the game scene switched somewhere other than the level screen", t.ticks);
        if (over && !ended)
            return failed("the level went on after its end", t.ticks);
        if (hands.esc && !ended)
            return failed("Esc did not leave the level", t.ticks);
        if (ended && !over && !hands.esc)
            return failed("the level ended without Esc and without a rule", t.ticks);
        if (time_left != time_before - 1)
            return failed("the clock did not count one tick", t.ticks);
        if (level != level_before + (over && saved_before > 199 ? 1 : 0))
            return failed("the level advanced against the rules", t.ticks);
        if (ended) {
            t.levels++;
            t.by_time += out_of_time;
            t.by_lost += !out_of_time && too_many_lost;
            t.by_empty += !out_of_time && !too_many_lost && none_left;
            t.by_esc += !over;
            t.won += level != level_before;
        }
        if (t.ticks >= budget && !ended) {
            t.levels++;  // cut short at the end of the run
            break;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    const long budget = argc > 1 ? std::atol(argv[1]) : 500000;
    dice d{argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0x5eed5eedull};
    if (budget <= 0 || d.state == 0) {
        std::fprintf(stderr, "usage: soak [TICKS [SEED]], both above 0\n");
        return 2;
    }
    if (!start_headless(MARROWDALE_DAT))
        return 1;
    tally t;
    // Every level in turn; each round of seven has a guided turn at one of them.
    for (int32_t attempt = 0; t.ticks < budget; attempt++)
        if (!play_level(1 + attempt % LEVELS, attempt % (LEVELS + 1) == 0, d, budget, t))
            return 1;
    std::printf("soak: %ld ticks, %ld level attempts (%ld guided): %ld out of time, "
                "%ld too many lost, %ld none left, %ld by Esc; %ld won\n",
                t.ticks, t.levels, t.guided, t.by_time, t.by_lost, t.by_empty, t.by_esc, t.won);
    std::fflush(stdout);  // before a checking build's leak report at exit
    return 0;
}
