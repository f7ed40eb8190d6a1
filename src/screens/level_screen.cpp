// The screen between levels: results of the last attempt, then the next level's card or the win.
#include "data/datafile.h"
#include "scene_loop/display.h"
#include "scene_loop/keys.h"
#include "scene_loop/main_loop.h"
#include "scene_loop/scene.h"
#include "scene_loop/text.h"
#include "screens/picture.h"
#include "sys/seam.h"
#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>

constexpr int32_t AUTO_START_TICKS = 10 * TICKS_PER_SECOND;

static BITMAP *level_bmp = nullptr;
static int32_t level_countdown = 0;

static void level_enter()
{
    level_countdown = AUTO_START_TICKS;
    if (!level_bmp)
        level_bmp = load_picture(DATAFILE_OBJECT("level.tga"));
}

static void level_tick()
{
    int code;
    while (next_scancode(code)) {
        if (code == KEY_ENTER && level <= LEVEL_COUNT)
            current_scene = &game_scene;
        if (code == KEY_ESC)
            current_scene = &menu_scene;
    }
    // After the last level the win screen stays until Esc.
    if (level <= LEVEL_COUNT)
        level_countdown--;
    // Tested after the keys, so the countdown running out overrides an Esc in the same tick.
    if (level_countdown == 0)
        current_scene = &game_scene;
}

// Results rows start one row down and follow each other without gaps, whichever are shown.
static void draw_results(int cx, int h)
{
    const int32_t left = FLOCK_SIZE - lost - saved;
    int y = h;
    select_palette(pal_green);
    textprintf_centre(canvas, font, cx, y, -1, "You guarded %d gnomes!", saved);
    if (saved == FLOCK_SIZE) {
        select_palette(pal_green);
        textprintf_centre(canvas, font, cx, y += h, -1, "You did very well,");
        select_palette(pal_green);
        textprintf_centre(canvas, font, cx, y += h, -1, "not a single gnome died!");
    }
    if (lost > 1) {
        select_palette(pal_red);
        textprintf_centre(canvas, font, cx, y += h, -1, "But you led %d gnomes", lost);
        textprintf_centre(canvas, font, cx, y += h, -1, "straight into their death!");
    }
    if (lost == 1) {
        select_palette(pal_red);
        textprintf_centre(canvas, font, cx, y += h, -1, "Only one poor guy didn't make it.");
    }
    if (left > 1) {
        select_palette(pal_red);
        textprintf_centre(canvas, font, cx, y += h, -1, "%d gnomes were helpless left back!", left);
    }
    if (left == 1) {
        select_palette(pal_red);
        textprintf_centre(canvas, font, cx, y += h, -1, "Why did you leave back that one?");
    }
}

static void draw_win(int cx, int cy, int h)
{
    select_palette(pal_green);
    textprintf_centre(canvas, font, cx, cy, -1, "Congratulations! You Win!");
    select_palette(pal_grey);
    textprintf_centre(canvas, font, cx, cy + 2 * h, -1, "Now the gnomes can sleep well.");
}

// The rules of every level are the same; only the level number and its time change.
static void draw_card(int cx, int cy, int h)
{
    const int32_t limit = level_time[level];
    const int right = seam_screen_w();
    select_palette(pal_green);
    textprintf_centre(canvas, font, cx, cy, -1, "Get Ready for Level %d!", level);
    select_palette(pal_grey);
    textprintf(canvas, font, 0, cy + 2 * h, -1, "Gnomes: %d", FLOCK_SIZE);
    textprintf_right(canvas, font, right, cy + 2 * h, -1, "Time: %d:%02d", limit / 60, limit % 60);
    textprintf(canvas, font, 0, cy + 3 * h, -1, "Min to Guard: %d", MIN_SAVED_TO_WIN);
    textprintf_right(canvas, font, right, cy + 3 * h, -1, "Max to Die: %d", MAX_LOST);
}

static void level_draw()
{
    const int cx = seam_screen_w() / 2, cy = seam_screen_h() / 2;
    const int h = text_height(font);
    draw_background(level_bmp);
    text_mode(-1);
    if (saved != -1)
        draw_results(cx, h);
    if (level > LEVEL_COUNT)
        draw_win(cx, cy, h);
    else
        draw_card(cx, cy, h);
}

const scene level_scene = {level_enter, level_tick, level_draw, scene_nothing};
