// A whole frame of level 1 as the game makes it: the view, the status line and the pointer
// drawn into the 16-bit canvas, then presented the way Allegro's X11 driver does on a 24-bit
// display. On the view the level opens with and on the worst view, the whole flock in sight;
// each against the same sprite draws replayed alone, against every library call of the frame
// replayed alone (the sprites, the status line's text, the present), and the present alone.
#define ALLEGRO_NO_MAGIC_MAIN  // a plain main: no display
#include "headless.h"

#include "scene_loop/display.h"
#include "play/game_scene.h"
#include "world/level_state.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>  // FONT_VTABLE, to catch the text the frame draws
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// The X11 driver on a 24-bit display, as Allegro 4.4's src/x/xwin.c does it: the screen the
// game blits to is a 16-bit copy in memory (a plain 16-bit copy, the same format as the canvas);
// each changed line is then converted into the 32-bit image through three tables, one a
// channel, and the image goes to the server with XShmPutImage, which runs in the X server and
// is left out here.
BITMAP *screen16;
uint32_t image32[480][640];
uint32_t rmap[256], gmap[256], bmap[256];

// As the driver fills its tables for a 16-bit screen: 5, 6 and 5 bits stretched onto 8.
void make_tables()
{
    for (int i = 0; i < 256; i++) {
        rmap[i] = uint32_t(255 * (i % 32) / 31) << 16;
        gmap[i] = uint32_t(255 * (i % 64) / 63) << 8;
        bmap[i] = uint32_t(255 * (i % 32) / 31);
    }
}

void convert_to_image()
{
    for (int y = 0; y < screen16->h; y++) {
        const uint16_t *s = reinterpret_cast<const uint16_t *>(screen16->line[y]);
        uint32_t *d = image32[y];
        for (int x = 0; x < screen16->w; x++) {
            const uint32_t c = s[x];
            d[x] = rmap[c & 0x1f] | gmap[(c >> 5) & 0x3f] | bmap[(c >> 11) & 0x1f];
        }
    }
}

void present()
{
    blit(canvas, screen16, 0, 0, 0, 0, canvas->w, canvas->h);
    convert_to_image();
}

struct view {
    const char *name;
    int32_t x, y;
};
view views[2];  // the opening view, the worst view

void whole_frame(const view &v)
{
    view_x = v.x;
    view_y = v.y;
    game_draw();
    present();
}

// The library calls of one frame: its sprite draws, caught by standing in for the canvas's
// draw_sprite, and its text, caught by standing in for the font's render.
struct sprite_call {
    BITMAP *sprite;
    int x, y;
};
struct text_call {
    char text[32];
    int fg, bg, x, y;
};
struct recording {
    sprite_call calls[8192];
    int count;
    text_call texts[8];
    int text_count;
};
recording recorded[2];
recording *recording_into;
GFX_VTABLE recording_vtable;
FONT_VTABLE recording_font_vtable;
void (*real_draw_sprite)(BITMAP *, BITMAP *, int, int);
void (*real_render)(const FONT *, const char *, int, int, BITMAP *, int, int);

void record_draw_sprite(BITMAP *bmp, BITMAP *sprite, int x, int y)
{
    recording &r = *recording_into;
    if (r.count < int(sizeof r.calls / sizeof r.calls[0]))
        r.calls[r.count++] = {sprite, x, y};
    real_draw_sprite(bmp, sprite, x, y);
}

void record_render(const FONT *f, const char *text, int fg, int bg, BITMAP *bmp, int x, int y)
{
    recording &r = *recording_into;
    if (r.text_count < int(sizeof r.texts / sizeof r.texts[0])) {
        text_call &t = r.texts[r.text_count++];
        std::snprintf(t.text, sizeof t.text, "%s", text);
        t.fg = fg, t.bg = bg, t.x = x, t.y = y;
    }
    real_render(f, text, fg, bg, bmp, x, y);
}

void record_frame(int v)
{
    GFX_VTABLE *real = canvas->vtable;
    recording_vtable = *real;
    real_draw_sprite = real->draw_sprite;
    recording_vtable.draw_sprite = record_draw_sprite;
    canvas->vtable = &recording_vtable;
    FONT_VTABLE *real_font = font->vtable;
    recording_font_vtable = *real_font;
    real_render = real_font->render;
    recording_font_vtable.render = record_render;
    font->vtable = &recording_font_vtable;
    recording_into = &recorded[v];
    recorded[v].count = recorded[v].text_count = 0;
    whole_frame(views[v]);
    canvas->vtable = real;
    font->vtable = real_font;
}

void replay_sprites(const recording &r)
{
    for (int i = 0; i < r.count; i++)
        draw_sprite(canvas, r.calls[i].sprite, r.calls[i].x, r.calls[i].y);
}

// Every library call of the frame without the game's own work between them.
void replay_calls(const recording &r)
{
    replay_sprites(r);
    for (int i = 0; i < r.text_count; i++) {
        const text_call &t = r.texts[i];
        textprintf_ex(canvas, font, t.x, t.y, t.fg, t.bg, "%s", t.text);
    }
    present();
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
    state.counters["texts"] = recorded[v].text_count;
}

void BM_sprites_replayed(benchmark::State &state, int v)
{
    for (auto _ : state)
        replay_sprites(recorded[v]);
}

void BM_calls_replayed(benchmark::State &state, int v)
{
    for (auto _ : state)
        replay_calls(recorded[v]);
}

void BM_present(benchmark::State &state)
{
    for (auto _ : state)
        present();
}

void BM_convert(benchmark::State &state)
{
    for (auto _ : state)
        convert_to_image();
    benchmark::DoNotOptimize(image32);
}

// The frame and its replays taken in turns, so that all meet the same load from other processes
// on a busy machine; the counters give each one's mean CPU time and the frame's ratios to them.
void BM_frame_and_replays_in_turn(benchmark::State &state, int v)
{
    double frame = 0, sprites = 0, calls = 0;
    for (auto _ : state) {
        const double t0 = thread_seconds();
        whole_frame(views[v]);
        const double t1 = thread_seconds();
        replay_sprites(recorded[v]);
        const double t2 = thread_seconds();
        replay_calls(recorded[v]);
        calls += thread_seconds() - t2;
        sprites += t2 - t1;
        frame += t1 - t0;
    }
    const double n = double(state.iterations());
    state.counters["frame_us"] = frame / n * 1e6;
    state.counters["sprites_us"] = sprites / n * 1e6;
    state.counters["calls_us"] = calls / n * 1e6;
    state.counters["to_sprites"] = frame / sprites;
    state.counters["to_calls"] = frame / calls;
}

}  // namespace

int main(int argc, char **argv)
{
    if (!start_headless(MARROWDALE_DAT))
        return 1;
    screen16 = create_bitmap_ex(16, canvas->w, canvas->h);
    make_tables();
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
        benchmark::RegisterBenchmark(("BM_calls_replayed/" + name).c_str(), BM_calls_replayed, v)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_frame_and_replays_in_turn/" + name).c_str(),
                                     BM_frame_and_replays_in_turn, v)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_present", BM_present)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_present_16_to_32_only", BM_convert)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
