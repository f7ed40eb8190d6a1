// The running level on screen: the map, the status line along the top, the pointer on top.
#include "play/game_scene.h"

#include "scene_loop/display.h"
#include "scene_loop/main_loop.h"
#include "scene_loop/text.h"
#include "render/renderer.h"
#include "render/tiles.h"
#include "sys/seam.h"
#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>

constexpr int POINTER_HOT_SPOT = 8;  // the pointer picture's tip, right and down from its corner

// Lost in red, still on the map in grey, saved in green, the time left flush right.
static void draw_status_line()
{
    text_mode(-1);
    select_palette(pal_red);
    textprintf(canvas, font, 0, 0, -1, "%d", lost);
    select_palette(pal_green);
    textprintf(canvas, font, 200, 0, -1, "%d", saved);
    select_palette(pal_grey);
    textprintf(canvas, font, 100, 0, -1, "%d", FLOCK_SIZE - lost - saved);
    select_palette(pal_grey);  // every text names its palette, even one already in force
    const int seconds = time_left / TICKS_PER_SECOND;
    const int minutes = seconds / 60;
    textprintf_right(canvas, font, seam_screen_w(), 0, -1, "%02d:%02d", minutes, seconds - minutes * 60);
}

void game_draw()
{
    // The game runs at 640x480 only, so the view is that fixed rectangle.
    draw_terrain(view_x, view_y, 0, 0, 639, 479);
    draw_objects(view_x, view_y, 0, 0, 639, 479);
    draw_status_line();
    if (cursor_bmp)
        draw_sprite(canvas, cursor_bmp, seam_mouse_x() - POINTER_HOT_SPOT,
                    seam_mouse_y() - POINTER_HOT_SPOT);
}
