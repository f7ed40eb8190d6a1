// The scene machine's fixed-step loop: catch up on due ticks, switch scenes, draw, present.
#include "scene_loop/main_loop.h"

#include "scene_loop/display.h"
#include "scene_loop/scene.h"
#include "sys/seam.h"

// Runs the current scene's logic at a fixed rate and draws once per pass. The timer callback only
// advances a shared counter; run_pass runs ticks until its own count has passed it. loop_begin
// must come first, since it sets up that count and the active scene.
std::atomic<int32_t> ticks{0};
const scene *current_scene = nullptr;

// A backlog larger than this (about two seconds) is dropped rather than replayed.
constexpr int32_t MAX_BACKLOG = 2 * TICKS_PER_SECOND;

void tick_handler()
{
    ticks.fetch_add(1, std::memory_order_relaxed);
}

static int32_t now()
{
    return ticks.load(std::memory_order_relaxed);
}

void scene_nothing() {}

void loop_begin(loop_state &state)
{
    ticks.store(0, std::memory_order_relaxed);
    current_scene = &intro_scene;
    current_scene->enter();
    state.active = current_scene;
    state.ticks_done = 0;
}

static void present()
{
    // The page just shown is now visible, so drawing moves to the other one.
    if (canvas == page1) {
        seam_show_page(canvas);
        canvas = page2;
    } else if (canvas == page2) {
        seam_show_page(canvas);
        canvas = page1;
    } else {
        seam_copy_to_screen(canvas);
    }
}

void run_pass(loop_state &state)
{
    // Equality counts as due: with ticks at 3 and ticks_done at 1, three steps run and ticks_done
    // ends at 4.
    while (now() >= state.ticks_done) {
        current_scene->tick();
        state.ticks_done++;
        if (now() - state.ticks_done > MAX_BACKLOG)
            state.ticks_done = now();
        // Tested after every tick, so a new scene is entered before its own first tick or draw.
        if (current_scene != state.active) {
            state.active->leave();
            state.active = current_scene;
            state.active->enter();
        }
    }
    current_scene->draw();
    present();
}

void main_loop(void (*between_passes)())
{
    loop_state state;
    loop_begin(state);
    for (;;) {
        run_pass(state);
        between_passes();
        seam_yield();
    }
}
