// A whole frame of level 1 as the game makes it: the view, the status line and the pointer
// drawn into the 16-bit canvas, then presented into a 32-bit bitmap as the X11 driver's screen
// takes it. On the view the level opens with and on the worst view, the whole flock in sight;
// each against the same sprite draws replayed alone, and the present alone.
#define ALLEGRO_NO_MAGIC_MAIN  // a plain main: no display
#include "headless.h"

#include "frame/display.h"
#include "play/game_scene.h"
#include "world/level_state.h"

#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

BITMAP *screen32;  // the X11 driver's screen is 32-bit on a 24-bit display

struct view {
    const char *name;
    int32_t x, y;
};
view views[2];  // the opening view, the worst view

void present() { blit(canvas, screen32, 0, 0, 0, 0, canvas->w, canvas->h); }

void whole_frame(const view &v)
{
    view_x = v.x;
    view_y = v.y;
    game_draw();
    present();
}

// The sprite draws of one frame, caught by standing in for the canvas's draw_sprite.
struct sprite_call {
    BITMAP *sprite;
    int x, y;
};
struct recording {
    sprite_call calls[8192];
    int count;
};
recording recorded[2];
recording *recording_into;
GFX_VTABLE recording_vtable;
void (*real_draw_sprite)(BITMAP *, BITMAP *, int, int);

void record_draw_sprite(BITMAP *bmp, BITMAP *sprite, int x, int y)
{
    recording &r = *recording_into;
    if (r.count < int(sizeof r.calls / sizeof r.calls[0]))
        r.calls[r.count++] = {sprite, x, y};
    real_draw_sprite(bmp, sprite, x, y);
}

void record_frame(int v)
{
    GFX_VTABLE *real = canvas->vtable;
    recording_vtable = *real;
    real_draw_sprite = real->draw_sprite;
    recording_vtable.draw_sprite = record_draw_sprite;
    canvas->vtable = &recording_vtable;
    recording_into = &recorded[v];
    recorded[v].count = 0;
    whole_frame(views[v]);
    canvas->vtable = real;
}

void replay_sprites(const recording &r)
{
    for (int i = 0; i < r.count; i++)
        draw_sprite(canvas, r.calls[i].sprite, r.calls[i].x, r.calls[i].y);
}

double thread_seconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_whole_frame(benchmark::State &state, int v)
{
    for (auto _ : state)
        whole_frame(views[v]);
    state.counters["sprites"] = recorded[v].count;
}

void BM_sprites_replayed(benchmark::State &state, int v)
{
    for (auto _ : state)
        replay_sprites(recorded[v]);
}

void BM_present(benchmark::State &state)
{
    for (auto _ : state)
        present();
}

// The frame and its replay taken in turns, so that both meet the same load from other
// processes on a busy machine; the counters give each one's mean CPU time and their ratio.
void BM_frame_and_sprites_in_turn(benchmark::State &state, int v)
{
    double frame = 0, sprites = 0;
    for (auto _ : state) {
        const double t0 = thread_seconds();
        whole_frame(views[v]);
        const double t1 = thread_seconds();
        replay_sprites(recorded[v]);
        sprites += thread_seconds() - t1;
        frame += t1 - t0;
    }
    const double n = double(state.iterations());
    state.counters["frame_us"] = frame / n * 1e6;
    state.counters["sprites_us"] = sprites / n * 1e6;
    state.counters["ratio"] = frame / sprites;
}

}  // namespace

int main(int argc, char **argv)
{
    if (!start_headless(MARROWDALE_DAT))
        return 1;
    screen32 = create_bitmap_ex(32, canvas->w, canvas->h);
    level = 1;
    std::fflush(stdout);
    const int out = dup(1), null = open("/dev/null", O_WRONLY);
    dup2(null, 1);  // the game's progress lines would mix with the table
    game_enter();
    std::fflush(stdout);
    dup2(out, 1);
    close(null);
    close(out);

    views[0] = {"opening_view", view_x, view_y};
    centre_view_on_cell(beacon_x, beacon_y);  // the flock stands around its start
    views[1] = {"worst_view", view_x, view_y};
    for (int v = 0; v < 2; v++) {
        record_frame(v);
        const std::string name = views[v].name;
        benchmark::RegisterBenchmark(("BM_whole_frame/" + name).c_str(), BM_whole_frame, v)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_sprites_replayed/" + name).c_str(), BM_sprites_replayed, v)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_frame_and_sprites_in_turn/" + name).c_str(),
                                     BM_frame_and_sprites_in_turn, v)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_present", BM_present)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
