// Where each picture sits on its cell: the full frame the asset generator paints a picture in,
// and the pixel of that frame that the renderer puts on the cell. A cell's reference point is
// the left corner of its diamond (map_to_screen_x, map_to_screen_y).
#pragma once

#include <cstdint>

// A cell's diamond is 32 pixels wide: its middle lies this far right of the reference point.
constexpr int32_t CELL_MIDDLE_X = 16;

// Tile pictures: square frames whose centre is the centre of the diamond they stand on. That
// diamond's left corner lies on the centre row: for ground and blocks the diamond of a 4x4
// block of cells (128 wide), for beacons and barriers that of one cell.
constexpr int32_t TILE_FRAME_SIZE = 256;
constexpr int32_t TILE_FRAME_CENTRE = TILE_FRAME_SIZE / 2;
constexpr int32_t TILE_ANCHOR_Y = TILE_FRAME_CENTRE;
constexpr int32_t BLOCK_ANCHOR_X = TILE_FRAME_CENTRE - 4 * CELL_MIDDLE_X;
constexpr int32_t CELL_ANCHOR_X = TILE_FRAME_CENTRE - CELL_MIDDLE_X;

// Gnome frames: the middle of the cell falls on the anchor, where the gnome's feet stand.
constexpr int32_t GNOME_FRAME_W = 160, GNOME_FRAME_H = 128;
constexpr int32_t GNOME_ANCHOR_X = 80, GNOME_ANCHOR_Y = 84;
