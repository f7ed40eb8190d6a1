// The level map picture: 64x64 8-bit palette indices, each the code of one 4x4 block of cells.
// The level compiler writes these codes and the level loader decodes them.
#pragma once

constexpr int MAP_PICTURE_SIDE = 64;    // pixels per side
constexpr int CELLS_PER_MAP_PIXEL = 4;  // a pixel stands for 4x4 cells

enum : unsigned char {
    PIX_START = 0,  // the first one in reading order; every later one is an exit
    PIX_GRASS = 1,
    PIX_WATER = 2,
    PIX_BLOCK = 3,  // a block standing on no ground
    PIX_EXIT = 4,
    PIX_VOID = 5,   // any code without a meaning is void; the compiler writes this one
    PIX_TRAP = 7,
};
