// The state a unit test starts from, and the loaded things it borrows and gives back.
#pragma once

#include "render/tiles.h"

#include <allegro.h>
#include <cstdint>

// The seam emptied, every tile void with no item and nobody on it, every gnome gone, and
// level 1 just started: nothing saved or lost, its full clock, the beacon and the view at 0,
// no scrolling. The current scene is left as it is.
void fresh_game();

// While one lives, the tile pictures, the gnome frames, the pointer, the voices and the canvas
// are empty (null, offsets 0, nothing loaded yet), for the test to fill or to load; when it
// goes, they and the font are put back as they were. What the test made or loaded in between
// is the test's own.
class borrowed_assets {
public:
    borrowed_assets();
    ~borrowed_assets();
    borrowed_assets(const borrowed_assets &) = delete;
    borrowed_assets &operator=(const borrowed_assets &) = delete;

private:
    void swap_with_globals();

    picture_tables pictures_ = {};
    SAMPLE *voices_[4] = {};
    BITMAP *canvas_ = nullptr;
    FONT *font_;
};
