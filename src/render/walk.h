// The walk over the cells behind a screen rectangle, shared by both renderer passes.
#pragma once

#include "world/world.h"

#include <cstdint>

// Steps of the walk on the canvas, from the cell transform: the next cell of a row, (x + 1, y + 1),
// lies 32 pixels right; cell (x + 1, y) lies 16 right and 8 higher, (x, y + 1) 16 right and 8
// lower; and the diamond of a 4x4 block of cells, the widest ground, is 128 pixels wide.
constexpr int32_t WALK_CELL_STEP = map_to_screen_x(1, 1);
constexpr int32_t WALK_HALF_STEP = map_to_screen_x(1, 0);
constexpr int32_t WALK_ROW_STEP = map_to_screen_y(0, 1);
constexpr int32_t WALK_BLOCK_WIDTH = 4 * WALK_CELL_STEP;
// The walk starts at the cell three cell steps left of and three rows above the view position.
constexpr int32_t WALK_START_LEFT = 3 * WALK_CELL_STEP, WALK_START_UP = 3 * WALK_ROW_STEP;

// Calls visit(x, y, X, Y) for each cell in painter's order: rows 8 pixels apart from the top
// down, each row left to right in steps of cell (x + 1, y + 1), 32 pixels. (X, Y) is the cell's
// reference point on the canvas. Rows start far enough left and above the rectangle that the
// largest picture anchored at a visited cell covers its corner, and go on `margin` pixels below
// it for pictures that reach up from lower cells. Cell coordinates are not reduced.
template <typename Visit>
inline void walk_cells(int32_t vx, int32_t vy, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t margin, Visit &&visit)
{
    int32_t x = screen_to_map_x(vx - WALK_START_LEFT, vy - WALK_START_UP);
    int32_t y = screen_to_map_y(vx - WALK_START_LEFT, vy - WALK_START_UP);
    int32_t X = map_to_screen_x(x, y) - vx + left;
    int32_t Y = map_to_screen_y(x, y) - vy + top;
    if (Y > top - WALK_START_UP) {
        x++;
        X += WALK_HALF_STEP;
        Y -= WALK_ROW_STEP;
    }
    for (; Y <= bottom + margin; Y += WALK_ROW_STEP) {
        for (int32_t k = 0; X + WALK_CELL_STEP * k <= right; k++)
            visit(x + k, y + k, X + WALK_CELL_STEP * k, Y);
        // Zigzag down: keep each row's first cell within a block's width left of the rectangle.
        if (X - WALK_HALF_STEP > left - WALK_BLOCK_WIDTH) {
            x--;
            X -= WALK_HALF_STEP;
        } else {
            y++;
            X += WALK_HALF_STEP;
        }
    }
}
