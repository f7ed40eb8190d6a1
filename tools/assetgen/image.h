// A small RGBA picture in floating point that the art makers paint into, its TGA writer, and
// 8-bit palette pictures with their PCX writer.
#pragma once
#include "data/picture_place.h"

#include <string>
#include <vector>

struct rgba {
    float r = 0, g = 0, b = 0, a = 0;  // components 0..1, not premultiplied
};

struct image {
    int w = 0, h = 0;
    std::vector<rgba> px;

    image(int width, int height) : w(width), h(height), px(size_t(width) * height) {}
    rgba &at(int x, int y) { return px[size_t(y) * w + x]; }
    const rgba &at(int x, int y) const { return px[size_t(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Paints c over the pixel with coverage `cover` (0..1), the usual "over" operator.
void blend(image &img, int x, int y, rgba c, float cover = 1.0f);

// A component 0..1 as a byte 0..255, rounded and clamped.
unsigned char to_byte(float v);

// Drops the bits of each component that a 16-bit (5-6-5) screen never shows: the library's
// conversion keeps the top 5 bits of red and blue and the top 6 of green, so the game shows the
// same pixels, and the picture packs far smaller.
void keep_16_bit_colour(image &img);

// Writes a 24-bit uncompressed TGA. Pixels with alpha below 0.5 become the mask colour
// (magenta); the others are written opaque with their own colour, so anti-aliased edges must
// already be blended towards a ground tone by the painter, never towards the mask.
void save_tga(const std::string &path, const image &img);

// The same, cropped to the visible pixels, its top-left corner moved up and left onto a
// multiple of 8; its image ID holds where it lies in img (data/picture_place.h), which is also
// returned. The game's loader puts the picture back in its place from it, so the pictures it
// crops anyway cost it less.
picture_place save_tight_tga(const std::string &path, const image &img);

// A picture of 8-bit palette indices, with its palette (components 0..255).
struct indexed {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    unsigned char palette[256][3] = {};

    indexed(int width, int height) : w(width), h(height), px(size_t(width) * height) {}
    unsigned char &at(int x, int y) { return px[size_t(y) * w + x]; }
};

// Writes an 8-bit run-length PCX with its 256-colour palette, the sheet format that Allegro's
// dat tool grabs fonts from.
void save_pcx(const std::string &path, const indexed &img);
