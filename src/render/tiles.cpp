#include "render/tiles.h"

BITMAP *tile_bmp[256][4];
int32_t tile_ox[256], tile_oy[256];
DATAFILE *gnome_frames;
int32_t frame_ox[64], frame_oy[64];
BITMAP *cursor_bmp;
int tiles_loaded;

void load_tiles() {}
BITMAP *trim_bitmap(BITMAP *bmp, int32_t &, int32_t &) { return bmp; }
BITMAP *upload_bitmap(BITMAP *bmp) { return bmp; }
