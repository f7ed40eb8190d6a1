// Headless start-up and the pointer helpers shared by the tools, benchmarks and long tests.
#include "headless.h"

#include "frame/datafile.h"
#include "frame/display.h"
#include "frame/platform_script.h"
#include "frame/text.h"
#include "world/level_state.h"

#include <allegro.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char scratch_dir[] = "/tmp/marrowdale-XXXXXX";

// The scratch folder goes when the run ends, however it ends short of a crash.
void remove_scratch_dir()
{
    const std::string dat = std::string(scratch_dir) + "/dat";
    unlink((dat + "/marrowdale.dat").c_str());
    rmdir(dat.c_str());
    rmdir(scratch_dir);
}

bool enter_scratch_dir(const char *datafile)
{
    if (!mkdtemp(scratch_dir)) {
        std::perror("mkdtemp");
        return false;
    }
    std::atexit(remove_scratch_dir);
    const std::string dat = std::string(scratch_dir) + "/dat";
    if (mkdir(dat.c_str(), 0755) != 0 || symlink(datafile, (dat + "/marrowdale.dat").c_str()) != 0 ||
        chdir(scratch_dir) != 0) {
        std::perror(scratch_dir);
        return false;
    }
    return true;
}

}  // namespace

bool start_headless(const char *datafile)
{
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "Cannot start Allegro without a display.\n");
        return false;
    }
    set_color_depth(16);
    if (datafile && !enter_scratch_dir(datafile))
        return false;
    // Kept for the whole run, as the game keeps it.
    static DATAFILE *font_data = load_datafile(DATAFILE_OBJECT("font.dat"));
    if (!font_data || font_data[0].type != DAT_FONT || !font_data[0].dat) {
        std::fprintf(stderr, "No font in \"%s\".\n", datafile ? datafile : DATAFILE_PATH);
        return false;
    }
    font = static_cast<FONT *>(font_data[0].dat);
    fill_text_palettes();
    canvas = create_bitmap(640, 480);
    script_reset();
    return canvas != nullptr;
}

int cell_middle_x(float x, float y) { return int(std::lround((x + y) * 16)) + 16; }
int cell_middle_y(float x, float y) { return int(std::lround((y - x) * 8)); }

void point_at_cell(float x, float y)
{
    script.mouse_x = cell_middle_x(x, y) - view_x;
    script.mouse_y = cell_middle_y(x, y) - view_y;
}

void centre_view_on_cell(float x, float y)
{
    view_x = cell_middle_x(x, y) - script.screen_w / 2;
    view_y = cell_middle_y(x, y) - script.screen_h / 2;
}
