// The tile pictures, the pointer and the 64 gnome frames: loaded once, cropped, kept for good.
#pragma once

#include "data/picture_place.h"

#include <allegro.h>
#include <cstdint>

extern BITMAP *tile_bmp[256][4];  // [kind][frame]; frames 1..3 only for TILE_WATER
extern int32_t tile_ox[256], tile_oy[256];  // crop offsets by kind
extern DATAFILE *gnome_frames;    // objects 0..63: frame step * 8 + dir
extern int32_t frame_ox[64], frame_oy[64];
extern BITMAP *cursor_bmp;        // the pointer, hot spot at (8, 8)
extern int tiles_loaded;

// Only the first call of the process does anything. The pictures are loaded under the colour
// conversion they need; the one in force before is in force again afterwards.
void load_tiles();

// The tables above as one value, so that a test can take them all out and put them back.
struct picture_tables {
    BITMAP *tile_bmp[256][4];
    int32_t tile_ox[256], tile_oy[256];
    DATAFILE *gnome_frames;
    int32_t frame_ox[64], frame_oy[64];
    BITMAP *cursor_bmp;
    int tiles_loaded;
};
// Exchanges the game's tables with `other`: given empty ones, the game's are empty afterwards.
void swap_picture_tables(picture_tables &other);

// Crops bmp (consumed) to its visible pixels; ox, oy receive the crop's corner within the full
// picture. For a picture stored tight, `stored` says where it lies in its full picture: the
// "Trimmed" line then names the full picture's size, as for one stored whole.
BITMAP *trim_bitmap(BITMAP *bmp, int32_t &ox, int32_t &oy, const picture_place *stored = nullptr);
BITMAP *upload_bitmap(BITMAP *bmp);  // a video copy, or bmp when none can be had
