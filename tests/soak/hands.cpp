// Random hands and a headless start for the long-running game tests.
#include "hands.h"

#include "frame/platform_script.h"
#include "frame/text.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char work_dir[] = "/tmp/marrowdale-soak-XXXXXX";

// The scratch folder goes when the run ends, however it ends short of a crash.
void remove_work_dir()
{
    const std::string dat = std::string(work_dir) + "/dat";
    unlink((dat + "/marrowdale.dat").c_str());
    rmdir(dat.c_str());
    rmdir(work_dir);
}

}  // namespace

bool start_headless(const char *datafile)
{
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return false;
    }
    set_color_depth(16);
    if (!mkdtemp(work_dir)) {
        std::perror("mkdtemp");
        return false;
    }
    std::atexit(remove_work_dir);
    const std::string dat = std::string(work_dir) + "/dat";
    if (mkdir(dat.c_str(), 0755) != 0 || symlink(datafile, (dat + "/marrowdale.dat").c_str()) != 0 ||
        chdir(work_dir) != 0) {
        std::perror(work_dir);
        return false;
    }
    // Kept for the whole run, as the game keeps it.
    static DATAFILE *font_data = load_datafile("dat/marrowdale.dat#font.dat");
    if (!font_data || !font_data[0].dat) {
        std::fprintf(stderr, "no font in %s\n", datafile);
        return false;
    }
    font = static_cast<FONT *>(font_data[0].dat);
    fill_text_palettes();
    script_reset();
    return true;
}

uint32_t dice::next()
{
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return uint32_t((state * 2685821657736338717ull) >> 32);
}

namespace {

// A coordinate along a screen side of `size` pixels: the middle, either edge pixel, or beyond.
int pointer_along(dice &d, int size)
{
    switch (d.below(8)) {
    case 0: return 0;
    case 1: return size - 1;
    case 2: return -d.below(200) - 1;
    case 3: return size + d.below(200);
    default: return d.below(size);
    }
}

const int arrows[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN};

}  // namespace

hands_report random_hands(dice &d, int esc_odds)
{
    hands_report report{false};
    for (int k : arrows)
        if (d.one_in(20))
            script.held[k] = !script.held[k];
    if (d.one_in(15))
        script.mouse_b = d.below(8);  // any mix of left, right and middle
    if (d.one_in(10)) {
        script.mouse_x = pointer_along(d, script.screen_w);
        script.mouse_y = pointer_along(d, script.screen_h);
    } else if (d.one_in(3)) {
        script.mouse_x += d.below(21) - 10;  // a small drag
        script.mouse_y += d.below(21) - 10;
    }
    if (d.one_in(3)) {
        script.mickey_x = d.below(81) - 40;
        script.mickey_y = d.below(81) - 40;
    }
    if (d.one_in(30)) {
        const int keys[] = {KEY_ENTER, KEY_SPACE, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_F1};
        for (int n = d.below(4); n > 0; n--) {
            int code = d.one_in(4) ? d.below(KEY_MAX) : keys[d.below(8)];
            if (code == KEY_ESC)
                code = KEY_TILDE;  // Esc only where the caller asked for it
            script_key(code);
        }
    }
    if (esc_odds > 0 && d.one_in(esc_odds)) {
        script_key(KEY_ESC);
        report.esc = true;
    }
    return report;
}
