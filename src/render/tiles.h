// The tile pictures, the pointer and the 64 gnome frames: loaded once, cropped, kept for good.
#pragma once

#include <allegro.h>
#include <cstdint>

extern BITMAP *tile_bmp[256][4];  // [kind][frame]; frames 1..3 only for TILE_WATER
extern int32_t tile_ox[256], tile_oy[256];  // crop offsets by kind
extern DATAFILE *gnome_frames;    // objects 0..63: frame step * 8 + dir
extern int32_t frame_ox[64], frame_oy[64];
extern BITMAP *cursor_bmp;        // the pointer, hot spot at (8, 8)
extern int tiles_loaded;

void load_tiles();  // only the first call of the process does anything
BITMAP *trim_bitmap(BITMAP *bmp, int32_t &ox, int32_t &oy);  // consumes bmp
BITMAP *upload_bitmap(BITMAP *bmp);  // a video copy, or bmp when none can be had

// Where a gnome frame stored tight lies in its full frame: its XOFF and YOFF properties (a
// grabbed bitmap keeps no TGA header; tile pictures carry theirs, see load_tga_object); 0, 0
// when they are missing.
void frame_origin(const DATAFILE *frame, int32_t &x, int32_t &y);
