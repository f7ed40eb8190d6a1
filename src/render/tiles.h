// The tile pictures, the pointer and the 64 gnome frames: loaded once, cropped, kept for good.
#pragma once

#include "data/picture_place.h"

#include <allegro.h>
#include <cstdint>

// Every picture table, named once: its type, its name and its extent. The game's tables are
// globals of these names; picture_tables is a set of the same shape.
#define PICTURE_TABLES(TABLE)                                                                 \
    TABLE(BITMAP *, tile_bmp, [256][4]) /* [kind][frame]; frames 1..3 only for TILE_WATER */ \
    TABLE(int32_t, tile_ox, [256])      /* crop offsets by kind */                           \
    TABLE(int32_t, tile_oy, [256])                                                           \
    TABLE(DATAFILE *, gnome_frames, )   /* objects 0..63: frame step * 8 + dir */            \
    TABLE(int32_t, frame_ox, [64])                                                           \
    TABLE(int32_t, frame_oy, [64])                                                           \
    TABLE(BITMAP *, cursor_bmp, )       /* the pointer, hot spot at (8, 8) */                \
    TABLE(int, tiles_loaded, )

#define DECLARE_PICTURE_TABLE(type, name, extent) extern type name extent;
PICTURE_TABLES(DECLARE_PICTURE_TABLE)
#undef DECLARE_PICTURE_TABLE

// Only the first call of the process does anything. The pictures are loaded under the colour
// conversion they need; the one in force before is in force again afterwards.
void load_tiles();

// The tables above as one value, so that a test can take them all out and put them back.
struct picture_tables {
#define PICTURE_TABLE_MEMBER(type, name, extent) type name extent;
    PICTURE_TABLES(PICTURE_TABLE_MEMBER)
#undef PICTURE_TABLE_MEMBER
};
// Exchanges the game's tables with `other`: given empty ones, the game's are empty afterwards.
void swap_picture_tables(picture_tables &other);

// Crops bmp (consumed) to its visible pixels; ox, oy receive the crop's corner within the full
// picture. For a picture stored tight, `stored` says where it lies in its full picture: the
// "Trimmed" line then names the full picture's size, as for one stored whole.
BITMAP *trim_bitmap(BITMAP *bmp, int32_t &ox, int32_t &oy, const picture_place *stored = nullptr);
BITMAP *upload_bitmap(BITMAP *bmp);  // a video copy, or bmp when none can be had
