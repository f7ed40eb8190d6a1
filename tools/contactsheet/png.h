// A minimal PNG writer: 8-bit RGB, no filtering, deflated with zlib.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// rgb holds w * h pixels, 3 bytes each, row by row from the top. Returns false on a write error.
bool write_png(const std::string &path, int w, int h, const std::vector<uint8_t> &rgb);

struct BITMAP;
// The top `h` rows of an Allegro bitmap of any colour depth (all of it when h is -1).
bool write_png(const std::string &path, BITMAP *bmp, int h = -1);
