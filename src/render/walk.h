// The walk over the cells behind a screen rectangle, shared by both renderer passes.
#pragma once

#include "world/world.h"

#include <cstdint>

// Calls visit(x, y, X, Y) for each cell in painter's order: rows 8 pixels apart from the top
// down, each row left to right in steps of cell (x + 1, y + 1), 32 pixels. (X, Y) is the cell's
// reference point on the canvas. Rows start far enough left and above the rectangle that the
// largest picture anchored at a visited cell covers its corner, and go on `margin` pixels below
// it for pictures that reach up from lower cells. Cell coordinates are not reduced.
template <typename Visit>
inline void walk_cells(int32_t vx, int32_t vy, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t margin, Visit &&visit)
{
    int32_t x = screen_to_map_x(vx - 96, vy - 24);
    int32_t y = screen_to_map_y(vx - 96, vy - 24);
    int32_t X = map_to_screen_x(x, y) - vx + left;
    int32_t Y = map_to_screen_y(x, y) - vy + top;
    if (Y > top - 24) {
        x++;
        X += 16;
        Y -= 8;
    }
    for (; Y <= bottom + margin; Y += 8) {
        for (int32_t k = 0; X + 32 * k <= right; k++)
            visit(x + k, y + k, X + 32 * k, Y);
        // Zigzag down: keep each row's first cell within 128 pixels left of the rectangle.
        if (X - 16 > left - 128) {
            x--;
            X -= 16;
        } else {
            y++;
            X += 16;
        }
    }
}
