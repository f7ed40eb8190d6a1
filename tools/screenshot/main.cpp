// screenshot OUT.png [LEVEL]: a moment of a level (1 unless given) drawn by the game's own
// code; level 1 is the README's picture. Runs headless from a folder where
// dat/marrowdale.dat resolves: the flock is led towards the nearest exit with the beacon, a
// hedge is laid beside its path, and one frame is drawn.
#define ALLEGRO_NO_MAGIC_MAIN
#include "headless.h"
#include "nearest_exit.h"
#include "seam_script.h"
#include "png.h"

#include "scene_loop/display.h"
#include "scene_loop/main_loop.h"
#include "scene_loop/scene.h"
#include "play/game_scene.h"
#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int LEAD_TICKS = 30;     // how often the hand moves the beacon on
constexpr int LEAD_DISTANCE = 14;  // cells ahead of the flock's middle

int start_x, start_y;  // the flock's cells are measured from here, across the map's wrap

bool flock_middle(float &x, float &y)
{
    float sx = 0, sy = 0;
    int n = 0;
    for (const gnome &g : gnomes)
        if (g.state == GNOME_ACTIVE)
            sx += torus_offset(g.x, start_x), sy += torus_offset(g.y, start_y), n++;
    if (n == 0)
        return false;
    x = start_x + sx / n, y = start_y + sy / n;
    return true;
}

// Points at the middle of cell (x, y), which must be on screen, and holds `button` for one tick.
void click(float x, float y, int button)
{
    point_at_cell(x, y);
    script.mouse_b = button;
    game_scene.tick();
    ticks++;
    script.mouse_b = 0;
}

void run(int count)
{
    for (int i = 0; i < count && current_scene == &game_scene; i++) {
        game_scene.tick();
        ticks++;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: screenshot OUT.png [LEVEL] (run where dat/marrowdale.dat resolves)\n");
        return 2;
    }
    if (!start_headless(nullptr))
        return 1;

    level = argc == 3 ? std::atoi(argv[2]) : 1;
    if (level < 1 || level > 7) {
        std::fprintf(stderr, "screenshot: levels are 1 to 7\n");
        return 2;
    }
    current_scene = &game_scene;
    game_enter();
    start_x = beacon_x, start_y = beacon_y;
    int32_t exit_x, exit_y;
    if (!nearest_exit(start_x, start_y, exit_x, exit_y)) {
        std::fprintf(stderr, "screenshot: level %d has no exit\n", int(level));
        return 1;
    }
    // Unwrapped around the start, as the flock's middle is.
    exit_x = start_x + torus_offset(exit_x, start_x);
    exit_y = start_y + torus_offset(exit_y, start_y);
    // Lead the flock towards the exit until its front reaches the way out.
    float fx = start_x, fy = start_y;
    for (int lead = 0; lead < 80 && saved < 8 && flock_middle(fx, fy); lead++) {
        const float dx = exit_x - fx, dy = exit_y - fy, d = std::hypot(dx, dy);
        centre_view_on_cell(fx, fy);
        if (d > LEAD_DISTANCE)
            click(fx + dx / d * LEAD_DISTANCE, fy + dy / d * LEAD_DISTANCE, 2);
        else
            click(float(exit_x), float(exit_y), 2);
        run(LEAD_TICKS);
    }
    // The view between the flock and the way out, with a short hedge laid beside the way:
    // two plus shapes side by side.
    flock_middle(fx, fy);
    const float vx = (fx + exit_x * 2) / 3, vy = (fy + exit_y * 2) / 3;
    centre_view_on_cell(vx, vy);
    const float dx = exit_x - fx, dy = exit_y - fy, d = std::max(1.0f, std::hypot(dx, dy));
    click(vx - dy / d * 7, vy + dx / d * 7, 1);
    click(vx - dy / d * 7 + 2, vy + dx / d * 7 + 2, 1);
    click(float(exit_x) - dx / d * 3, float(exit_y) - dy / d * 3, 2);
    run(20);
    script.mouse_x = script.screen_w / 2 + 40;
    script.mouse_y = script.screen_h / 2 + 30;
    game_scene.draw();
    if (!write_png(argv[1], canvas)) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(stderr, "screenshot: saved %d, lost %d, on the map %d\n", int(saved), int(lost),
                 int(FLOCK_SIZE - saved - lost));
    return 0;
}
