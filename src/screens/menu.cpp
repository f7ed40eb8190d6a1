// The menu: Enter starts a new game, Space continues the current one, Esc leaves.
#include "data/datafile.h"
#include "scene_loop/display.h"
#include "scene_loop/keys.h"
#include "scene_loop/scene.h"
#include "scene_loop/text.h"
#include "screens/picture.h"
#include "sys/seam.h"
#include "world/level_state.h"

#include <allegro.h>
#include <cstdio>

// Turns key presses into a choice of the next scene and paints the prompts over a background
// picture. The tick only assigns current_scene; the main loop does the actual switch afterwards.
// The level and saved counters are shared with the level screen, which reads them to pick its card
// and results.
static BITMAP *menu_bmp = nullptr;

static void menu_enter()
{
    std::printf("Menu.\n");
    // The picture stays loaded between visits because leaving frees nothing; a failed load is
    // tried again on the next entry.
    if (!menu_bmp)
        menu_bmp = load_picture(DATAFILE_OBJECT("menu.tga"));
}

static void menu_tick()
{
    int code;
    // The whole buffer is drained, so the last recognised key decides: Enter followed by Esc
    // quits.
    while (next_scancode(code)) {
        if (code == KEY_ENTER) {
            level = 1;
            saved = -1;
            current_scene = &level_scene;
        } else if (code == KEY_SPACE) {
            current_scene = &level_scene;
        } else if (code == KEY_ESC) {
            current_scene = &quit_scene;
        }
    }
}

static void menu_draw()
{
    const int cx = seam_screen_w() / 2;
    draw_background(menu_bmp);
    text_mode(-1);
    select_palette(pal_green);
    if (saved != -1)
        textprintf_centre(canvas, font, cx, 0, -1, "Press Space to Continue Game");
    textprintf_centre(canvas, font, cx, seam_screen_h() / 2, -1, "Press Enter to start New Game");
    select_palette(pal_grey);
    textprintf_centre(canvas, font, cx, seam_screen_h() - text_height(font), -1, "Press Esc to Leave");
}

const scene menu_scene = {menu_enter, menu_tick, menu_draw, scene_nothing};
