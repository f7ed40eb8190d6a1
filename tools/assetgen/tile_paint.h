// The painters of the tile pictures, shared between their files and make_tiles. Each paints
// into a TILE_FRAME_SIZE square picture anchored as the renderer places it.
#pragma once
#include "image.h"
#include "shade.h"

constexpr int BLOCK_CELLS = 4;
constexpr float PI = 3.14159265f;

// The ground painters' loop: paint(x, y, mx, my) for every pixel of the picture's 4x4-block
// diamond, with the map point (in cells from the block's corner) that the pixel shows.
template <class Paint>
void for_each_block_pixel(image &img, Paint paint)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            if (!in_diamond(x, y, BLOCK_ANCHOR_X, BLOCK_CELLS))
                continue;
            float mx, my;
            pixel_to_map(x, y, BLOCK_ANCHOR_X, mx, my);
            paint(x, y, mx, my);
        }
}

void paint_grass(image &img);
void paint_water(image &img, int frame);  // frame 0..3 of the 16-tick loop
void paint_trap(image &img);
void paint_block(image &img);
void paint_exit(image &img);
void paint_barrier(image &img);
void paint_beacon(image &img);
