// The isometric renderer: the terrain pass, then the object pass, over a screen rectangle.
#pragma once

#include <cstdint>

// (vx, vy): plane point shown at canvas pixel (left, top); the rectangle is inclusive.
void draw_terrain(int32_t vx, int32_t vy, int32_t left, int32_t top, int32_t right, int32_t bottom);
void draw_objects(int32_t vx, int32_t vy, int32_t left, int32_t top, int32_t right, int32_t bottom);
