// Renderer and level start timings on the real pictures: a whole frame at the start of level 1,
// the same sprite draws alone, a full-screen copy, and entering the level.
#define ALLEGRO_NO_MAGIC_MAIN  // a plain main: no display
#include "headless.h"

#include "frame/display.h"
#include "frame/platform_script.h"
#include "render/renderer.h"
#include "render/tiles.h"
#include "play/game_scene.h"
#include "world/level_state.h"

#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

// The view that centres the start cell, so that the whole flock is on screen.
int32_t frame_vx, frame_vy;

void draw_frame()
{
    draw_terrain(frame_vx, frame_vy, 0, 0, 639, 479);
    draw_objects(frame_vx, frame_vy, 0, 0, 639, 479);
}

// The sprite draws of one frame, caught by standing in for the canvas's draw_sprite.
struct sprite_call {
    BITMAP *sprite;
    int x, y;
};
sprite_call calls[8192];
int call_count;
GFX_VTABLE recording_vtable;
void (*real_draw_sprite)(BITMAP *, BITMAP *, int, int);

void record_draw_sprite(BITMAP *bmp, BITMAP *sprite, int x, int y)
{
    if (call_count < int(sizeof calls / sizeof calls[0]))
        calls[call_count++] = {sprite, x, y};
    real_draw_sprite(bmp, sprite, x, y);
}

void record_frame()
{
    GFX_VTABLE *real = canvas->vtable;
    recording_vtable = *real;
    real_draw_sprite = real->draw_sprite;
    recording_vtable.draw_sprite = record_draw_sprite;
    canvas->vtable = &recording_vtable;
    call_count = 0;
    draw_frame();
    canvas->vtable = real;
}

// Progress lines would mix with the table; they go to /dev/null while the game code runs.
struct quiet_stdout {
    int saved;
    quiet_stdout() : saved(dup(1))
    {
        fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~quiet_stdout()
    {
        fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }
};

void BM_frame(benchmark::State &state)
{
    for (auto _ : state)
        draw_frame();
    state.counters["sprites"] = call_count;
}

void replay_sprites()
{
    for (int i = 0; i < call_count; i++)
        draw_sprite(canvas, calls[i].sprite, calls[i].x, calls[i].y);
}

double thread_seconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_sprites_alone(benchmark::State &state)
{
    for (auto _ : state)
        replay_sprites();
}

// The frame and its replay taken in turns, so that both meet the same load from other
// processes on a busy machine; the counters give each one's mean CPU time and their ratio.
void BM_frame_and_sprites_in_turn(benchmark::State &state)
{
    double frame = 0, sprites = 0;
    for (auto _ : state) {
        const double t0 = thread_seconds();
        draw_frame();
        const double t1 = thread_seconds();
        replay_sprites();
        sprites += thread_seconds() - t1;
        frame += t1 - t0;
    }
    const double n = double(state.iterations());
    state.counters["frame_us"] = frame / n * 1e6;
    state.counters["sprites_us"] = sprites / n * 1e6;
    state.counters["ratio"] = frame / sprites;
}

void BM_full_screen_blit(benchmark::State &state)
{
    BITMAP *src = create_bitmap(640, 480);
    clear_to_color(src, makecol(90, 120, 60));
    for (auto _ : state)
        blit(src, canvas, 0, 0, 0, 0, 640, 480);
    destroy_bitmap(src);
}

void BM_game_enter(benchmark::State &state)
{
    quiet_stdout quiet;
    for (auto _ : state)
        game_enter();
}

BENCHMARK(BM_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_sprites_alone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_frame_and_sprites_in_turn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_full_screen_blit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_game_enter)->Unit(benchmark::kMicrosecond);

// Shows the table as usual and keeps each benchmark's CPU time per iteration for the ratios
// (the median when repeated): CPU time, as wall time swings with the machine's other load.
struct ratio_reporter : benchmark::ConsoleReporter {
    std::map<std::string, double> times;
    ratio_reporter() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")) {
                times[r.run_name.function_name] = r.GetAdjustedCPUTime();
                if (r.counters.count("ratio"))
                    times["in_turn_ratio"] = r.counters.at("ratio");
            }
    }
};

}  // namespace

int main(int argc, char **argv)
{
    if (!start_headless(MARROWDALE_DAT))
        return 1;
    level = 1;
    {
        quiet_stdout quiet;
        game_enter();
    }
    frame_vx = view_x - 320;
    frame_vy = view_y - 240;
    record_frame();

    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto &t = reporter.times;
    if (t.count("BM_frame") && t.count("BM_sprites_alone"))
        printf("CPU time ratio frame / sprites alone: %.3f\n", t["BM_frame"] / t["BM_sprites_alone"]);
    if (t.count("in_turn_ratio"))
        printf("CPU time ratio frame / sprites alone, taken in turns: %.3f\n", t["in_turn_ratio"]);
    if (t.count("BM_frame") && t.count("BM_full_screen_blit"))
        printf("CPU time ratio frame / full-screen blit: %.1f\n", t["BM_frame"] / t["BM_full_screen_blit"]);
    return 0;
}
