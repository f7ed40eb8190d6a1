// The title screen: shows the title picture for 5 seconds or until Enter or Esc.
#include "data/datafile.h"
#include "scene_loop/keys.h"
#include "scene_loop/main_loop.h"
#include "scene_loop/scene.h"
#include "screens/picture.h"

#include <allegro.h>
#include <cstdio>

static BITMAP *title_bmp = nullptr;
static int intro_countdown = 0;  // ticks left before the menu comes by itself

static void intro_enter()
{
    std::printf("Intro.\n");
    if (!title_bmp)
        title_bmp = load_picture(DATAFILE_OBJECT("title.tga"));
    intro_countdown = 5 * TICKS_PER_SECOND;
}

static void intro_tick()
{
    int code;
    while (next_scancode(code)) {
        if (code == KEY_ENTER || code == KEY_ESC)
            current_scene = &menu_scene;
    }
    if (--intro_countdown == 0)
        current_scene = &menu_scene;
}

static void intro_draw()
{
    draw_background(title_bmp);
}

// The title is shown once per run: no scene leads back to the intro.
static void intro_leave()
{
    if (title_bmp)
        destroy_bitmap(title_bmp);
    title_bmp = nullptr;
}

const scene intro_scene = {intro_enter, intro_tick, intro_draw, intro_leave};
