// A minimal PNG writer for the developer tools: 8-bit RGB or RGBA, no filtering, deflated by zlib.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// pixels holds w * h pixels of `channels` bytes each, row by row from the top: 3 for RGB,
// 4 for RGBA (alpha not premultiplied). Returns false on a write error.
bool write_png(const std::string &path, int w, int h, const std::vector<uint8_t> &pixels, int channels = 3);

struct BITMAP;
// The top `h` rows of an Allegro bitmap of any colour depth (all of it when h is -1), as RGB.
// Linked from png_bitmap, for the tools that use Allegro.
bool write_png(const std::string &path, BITMAP *bmp, int h = -1);
