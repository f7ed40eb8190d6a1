// An Allegro bitmap written as an RGB PNG.
#include "png.h"

#include <allegro.h>

bool write_png(const std::string &path, BITMAP *bmp, int h)
{
    if (h < 0)
        h = bmp->h;
    std::vector<uint8_t> rgb(size_t(bmp->w) * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < bmp->w; x++) {
            const int c = getpixel(bmp, x, y);
            // The depth comes from the bitmap itself, so the channels unpack correctly whatever
            // the current screen depth.
            const int depth = bitmap_color_depth(bmp);
            // In a bitmap 10 wide, pixel (2, 1) starts at byte (10 + 2) * 3 = 36.
            uint8_t *o = &rgb[(size_t(y) * bmp->w + x) * 3];
            o[0] = uint8_t(getr_depth(depth, c)), o[1] = uint8_t(getg_depth(depth, c)), o[2] = uint8_t(getb_depth(depth, c));
        }
    return write_png(path, bmp->w, h, rgb);
}
