// How large a picture of each kind may be: what the game can use of it, with room to spare.
#pragma once

#include <cstdint>

// No side longer than `side` pixels, no more than `area` pixels in all. Allegro sizes a bitmap's
// memory in a 32-bit int (32768 x 32768 at 4 bytes wraps to 0), and a picture far larger than
// the screen or the map needs costs memory and time for nothing.
struct picture_limit {
    int32_t side, area;
};

// Twice what each kind needs, each way.
constexpr picture_limit BACKGROUND_LIMIT{1280, 1280 * 960};  // the 640x480 screen
constexpr picture_limit MAP_LIMIT{128, 128 * 128};           // a 64x64 level map
constexpr picture_limit TILE_LIMIT{512, 512 * 512};          // a tile's full frame, 256x256
constexpr picture_limit POINTER_LIMIT{64, 64 * 64};          // the 32x32 pointer
constexpr picture_limit FRAME_LIMIT{320, 320 * 256};         // a gnome's full frame, 160x128
constexpr picture_limit GLYPH_LIMIT{128, 128 * 128};         // a glyph of the 19-pixel font

constexpr bool within(picture_limit limit, int64_t w, int64_t h)
{
    return w <= limit.side && h <= limit.side && w * h <= limit.area;
}
