// Start-up: the standard streams, the library and its fatal signals, the 640x480 mode, the font,
// the text palettes, sound, the pages, input and the 60 Hz clock, in that order; then the main
// loop, which never returns.
#include "data/datafile.h"
#include "data/datafile_index.h"
#include "data/datafile_location.h"
#include "data/datafile_object.h"
#include "scene_loop/display.h"
#include "scene_loop/main_loop.h"
#include "scene_loop/text.h"
#include "sys/process.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Standard error reaches a terminal or the desktop's log in any case. With `box`, the library
// also shows the message in a small window, the game's own window closed first so that it does
// not hide it.
[[noreturn]] static void give_up(const char *message, bool box)
{
    std::fputs(message, stderr);
    if (box) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("%s", message);
    }
    std::exit(-1);
}

// A player who started the game from the Windows desktop sees no standard error: only a box
// tells them the datafile is missing. Elsewhere nothing waits for a click, so that a script or
// a headless run ends at once.
#ifdef _WIN32
constexpr bool BOX_FOR_MISSING_DATAFILE = true;
#else
constexpr bool BOX_FOR_MISSING_DATAFILE = false;
#endif

static void set_mode()
{
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) == 0)
        return;
    set_color_depth(desktop_color_depth());
    if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) == 0)
        return;
    give_up("Can't acquire Allegro screen.\n", true);
}

static void load_font()
{
    std::printf("Loading font.\n");
    // Started from another folder (a build folder, or the exe alone out of its zip), the game
    // looks beside itself; found nowhere, it says where it looked.
    char program[4096];
    get_executable_name(program, sizeof program);
    std::string why;
    if (!go_to_datafile(program, why))
        give_up(why.c_str(), BOX_FOR_MISSING_DATAFILE);
    // Read once: the list checked whole is the one the font comes from. A list of objects that
    // is damaged counts as no datafile at all.
    std::vector<uint8_t> list;
    if (!read_datafile(DATAFILE_PATH, list) || !datafile_list_is_sound(list))
        std::exit(-1);
    DATAFILE *font_data = load_nested_in(list, "font.dat", GLYPH_LIMIT);
    // Anything but a font in the font's place would crash the first text drawn: as good as none.
    if (!font_data || font_data[0].type != DAT_FONT || !font_data[0].dat)
        std::exit(-1);
    font = static_cast<FONT *>(font_data[0].dat);
}

// Two video pages to flip between; failing that, one memory canvas copied to the screen.
static void create_pages()
{
    page1 = create_video_bitmap(SCREEN_W, SCREEN_H);
    page2 = create_video_bitmap(SCREEN_W, SCREEN_H);
    canvas = page1;
    if (!page1 || !page2) {
        canvas = create_bitmap(SCREEN_W, SCREEN_H);
        if (!canvas) {
            std::fprintf(stderr, "No memory for a %dx%d drawing canvas.\n", SCREEN_W, SCREEN_H);
            std::exit(1);
        }
    }
}

int main()
{
    prepare_process();
    end_when_display_lost();
    // Progress lines reach a pipe as they happen, not only at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Without a display (none named, or no X server behind the name) the library has no system
    // driver, and setting a mode would crash.
    if (allegro_init() != 0)
        give_up("Can't acquire Allegro screen.\n", false);
    end_on_fatal_signals(allegro_exit);
    set_mode();
    load_font();
    fill_text_palettes();
    install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    create_pages();
    install_keyboard();
    install_mouse();
    install_timer();
    install_int_ex(tick_handler, BPS_TO_TIMER(TICKS_PER_SECOND));
    main_loop(end_if_signalled);
}
END_OF_MAIN()
