// Headless start-up and the pointer helpers shared by the tools, benchmarks and long tests.
#include "headless.h"

#include "seam_script.h"

#include "data/datafile.h"
#include "scene_loop/display.h"
#include "scene_loop/text.h"
#include "render/picture_anchor.h"
#include "world/level_state.h"
#include "world/world.h"

#include <allegro.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path scratch_dir;

// The scratch folder goes when the run ends, however it ends short of a crash; anything else
// written into it stays.
void remove_scratch_dir()
{
    std::error_code error;
    fs::remove(scratch_dir / "dat" / "marrowdale.dat", error);
    fs::remove(scratch_dir / "dat", error);
    fs::remove(scratch_dir, error);
}

// (Written with std::filesystem, so that the unit tests that use this file build for Windows.)
bool enter_scratch_dir(const char *datafile)
{
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    // create_directory is false for a folder that exists already: then the next name is tried.
    unsigned n = std::random_device{}();
    do
        scratch_dir = temp / ("marrowdale-" + std::to_string(n++));
    while (!error && !fs::create_directory(scratch_dir, error));
    if (!error) {
        std::atexit(remove_scratch_dir);
        fs::create_directory(scratch_dir / "dat", error);
    }
    if (!error)
        fs::create_symlink(datafile, scratch_dir / "dat" / "marrowdale.dat", error);
    if (!error)
        fs::current_path(scratch_dir, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", scratch_dir.string().c_str(), error.message().c_str());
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

// The cell transform is linear: a point a fraction of a cell along lies that fraction of a cell
// step along on the screen plane.
int cell_middle_x(float x, float y)
{
    return int(std::lround((x + y) * map_to_screen_x(1, 0))) + CELL_MIDDLE_X;
}
int cell_middle_y(float x, float y) { return int(std::lround((y - x) * map_to_screen_y(0, 1))); }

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
