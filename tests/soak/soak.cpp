// Soak: every level played again and again through the real game tick with random hands,
// checking the grid, the flock and the end rules after every single tick.
//   soak [TICKS [SEED]]   (default 500000 ticks)
#include "hands.h"

#include "frame/display.h"
#include "frame/platform_script.h"
#include "frame/scene.h"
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

// Every active gnome's tile references it; every referenced gnome is one of the flock, active,
// and on that very tile; active + saved + lost = 256.
bool world_holds(long tick)
{
    int active = 0;
    for (const gnome &g : gnomes) {
        if (g.state == GNOME_GONE)
            continue;
        if (g.state != GNOME_ACTIVE)
            return failed("a gnome with an unknown state", tick);
        active++;
        if (tile_at(g.x, g.y)->gnome != &g)
            return failed("an active gnome's tile does not reference it", tick);
    }
    int referenced = 0;
    for (int y = 0; y < MAP_SIZE; y++)
        for (int x = 0; x < MAP_SIZE; x++) {
            const gnome *g = world[y][x].gnome;
            if (!g)
                continue;
            referenced++;
            if (g < gnomes || g >= gnomes + FLOCK_SIZE)
                return failed("a tile references something outside the flock", tick);
            if (g->state != GNOME_ACTIVE)
                return failed("a tile references a gone gnome", tick);
            if (tile_at(g->x, g->y) != &world[y][x])
                return failed("a tile references a gnome standing elsewhere", tick);
        }
    if (referenced != active)
        return failed("tiles and active gnomes differ in number", tick);
    if (active + saved + lost != FLOCK_SIZE)
        return failed("active + saved + lost is not 256", tick);
    return true;
}

struct tally {
    long ticks = 0, levels = 0, by_esc = 0, by_time = 0, by_lost = 0, by_empty = 0, won = 0;
};

// One attempt at `lvl` until the tick leaves the game scene. Half the attempts get a shorter
// clock, so that more starts and ends fit into the run.
bool play_level(int32_t lvl, dice &d, long budget, tally &t)
{
    level = lvl;
    current_scene = &game_scene;
    game_scene.enter();
    if (!world_holds(t.ticks))
        return false;
    if (d.one_in(2))
        time_left = 1 + d.below(time_left);
    while (current_scene == &game_scene) {
        const int32_t level_before = level, saved_before = saved, lost_before = lost;
        const int32_t time_before = time_left;
        // Esc now and then: about one attempt in three ends by it.
        const hands_report hands = random_hands(d, 20000);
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
    canvas = create_bitmap(640, 480);
    tally t;
    for (int32_t attempt = 0; t.ticks < budget; attempt++)
        if (!play_level(1 + attempt % LEVELS, d, budget, t))
            return 1;
    std::printf("soak: %ld ticks, %ld level attempts: %ld out of time, %ld too many lost, "
                "%ld none left, %ld by Esc; %ld won\n",
                t.ticks, t.levels, t.by_time, t.by_lost, t.by_empty, t.by_esc, t.won);
    std::fflush(stdout);  // before a checking build's leak report at exit
    return 0;
}
