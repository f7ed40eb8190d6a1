// The isometric renderer: the terrain pass, then the object pass, over a screen rectangle.
#pragma once

#include <cstdint>

// How far below the rectangle each pass still walks rows: pictures of lower cells reach up into
// it. No picture of a pass may rise further above its cell's reference row than its margin (a
// test holds the datafile's pictures to it). Ground covers a 4x4 block's diamond, 31 pixels
// above the row of its corner; blocks, beacons, barriers and sliding gnomes rise higher.
constexpr int32_t TERRAIN_MARGIN = 32;
constexpr int32_t OBJECTS_MARGIN = 72;

// (vx, vy): plane point shown at canvas pixel (left, top); the rectangle is inclusive.
void draw_terrain(int32_t vx, int32_t vy, int32_t left, int32_t top, int32_t right, int32_t bottom);
void draw_objects(int32_t vx, int32_t vy, int32_t left, int32_t top, int32_t right, int32_t bottom);
