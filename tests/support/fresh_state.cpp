// Fresh state for unit tests, and the loaded pictures and voices borrowed and given back.
#include "fresh_state.h"

#include "seam_script.h"

#include "scene_loop/display.h"
#include "scene_loop/main_loop.h"
#include "render/tiles.h"
#include "world/level_state.h"
#include "world/voices.h"
#include "world/world.h"

#include <utility>

void fresh_game()
{
    script_reset();
    for (auto &row : world)
        for (tile &t : row)
            t = tile{TILE_NONE, TILE_NONE, nullptr};
    for (gnome &g : gnomes)
        g = gnome{GNOME_GONE, 0, 0, 0, 0};
    level = 1;
    saved = 0;
    lost = 0;
    time_left = level_time[1] * TICKS_PER_SECOND;
    beacon_x = beacon_y = 0;
    view_x = view_y = 0;
    scroll_dx = scroll_dy = 0;
}

// Swaps every table with its copy here: the first swap empties them (the copy starts empty),
// the second puts them back.
void borrowed_assets::swap_with_globals()
{
    swap_picture_tables(pictures_);
    std::swap(voices_[0], snd_g1);
    std::swap(voices_[1], snd_g2);
    std::swap(voices_[2], snd_g3);
    std::swap(voices_[3], snd_gd);
    std::swap(canvas_, canvas);
}

borrowed_assets::borrowed_assets() : font_(font) { swap_with_globals(); }

borrowed_assets::~borrowed_assets()
{
    swap_with_globals();
    font = font_;
}
