// The workshop's view of the painted level as the game shows it: the level started headless on
// the datafile that the worker wrote, and one frame drawn by the game's own code wherever the
// player scrolls, handed to the page as RGBA.
#include "headless.h"
#include "seam_script.h"

#include "play/game_scene.h"
#include "scene_loop/display.h"
#include "scene_loop/scene.h"
#include "world/level_state.h"

#include <allegro.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

extern "C" {

// Level `level_number` as the game opens it, the flock at its start and the view on it; 1 when
// it started. The game's code must have started (game_start).
EMSCRIPTEN_KEEPALIVE int view_open(int level_number)
{
    if (level_number < 1 || level_number > LEVEL_COUNT)
        return 0;
    level = level_number;
    current_scene = &game_scene;
    game_enter();
    return 1;
}

// Where the view stands: the plane point at its top-left pixel, as the game scrolls it.
EMSCRIPTEN_KEEPALIVE int view_x_now() { return view_x; }
EMSCRIPTEN_KEEPALIVE int view_y_now() { return view_y; }

// The frame with its top-left pixel at plane point (x, y), drawn as the game draws it, with the
// pointer off the screen: canvas width x height pixels of RGBA, row by row.
EMSCRIPTEN_KEEPALIVE const uint8_t *view_draw(int x, int y)
{
    static std::vector<uint8_t> rgba;
    view_x = x;
    view_y = y;
    script.mouse_x = script.mouse_y = -100;
    game_scene.draw();
    rgba.resize(std::size_t(canvas->w) * canvas->h * 4);
    uint8_t *out = rgba.data();
    for (int row = 0; row < canvas->h; row++)
        for (int col = 0; col < canvas->w; col++) {
            const int c = getpixel(canvas, col, row);
            *out++ = uint8_t(getr_depth(bitmap_color_depth(canvas), c));
            *out++ = uint8_t(getg_depth(bitmap_color_depth(canvas), c));
            *out++ = uint8_t(getb_depth(bitmap_color_depth(canvas), c));
            *out++ = 255;
        }
    return rgba.data();
}

EMSCRIPTEN_KEEPALIVE int view_width() { return canvas->w; }
EMSCRIPTEN_KEEPALIVE int view_height() { return canvas->h; }

}  // extern "C"
