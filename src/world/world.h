// The world: a wrapping 256x256 grid of tiles, the flock of 256 gnomes, headings and the
// transforms between map cells and the isometric screen plane.
#pragma once

#include <cstdint>

enum : int32_t {
    TILE_NONE = 0,
    TILE_GRASS = 1,
    TILE_WATER = 2,
    TILE_BLOCK = 3,
    TILE_EXIT = 4,
    TILE_BEACON = 5,
    TILE_BARRIER = 6,
    TILE_TRAP = 7,
};

enum : int32_t {
    GNOME_ACTIVE = 0,
    GNOME_GONE = 1,
};

struct gnome {
    int32_t state;  // GNOME_ACTIVE or GNOME_GONE
    int32_t x, y;   // the cell; may lie up to 9 outside 0..255 until the first move
    int32_t step;   // ticks until the next move, and the phase of the slide
    int32_t dir;    // heading 0..7
};

struct tile {
    int32_t ground;       // a ground kind
    int32_t item;         // an item kind, TILE_NONE when empty
    struct gnome *gnome;  // the gnome standing here, not owned
};

constexpr int MAP_SIZE = 256;
constexpr int FLOCK_SIZE = 256;

extern tile world[MAP_SIZE][MAP_SIZE];  // [y][x], row by row
extern gnome gnomes[FLOCK_SIZE];

// Heading h: map step (dir_dx, dir_dy); one eighth of its screen step (slide_x, slide_y).
inline constexpr int32_t dir_dx[8] = {1, 1, 1, 0, -1, -1, -1, 0};
inline constexpr int32_t dir_dy[8] = {1, 0, -1, -1, -1, 0, 1, 1};
inline constexpr int32_t slide_x[8] = {4, 2, 0, -2, -4, -2, 0, 2};
inline constexpr int32_t slide_y[8] = {0, -1, -2, -1, 0, 1, 2, 1};

// Any integers; only the low 8 bits count, so the map wraps (and -1 is 255).
inline tile *tile_at(int32_t x, int32_t y) { return &world[y & 255][x & 255]; }

// a - b along one axis the short way round the map, for any coordinates: -128..128. Half a map
// apart, both ways are as short; the offset then keeps the sign of a - b as given, unreduced
// (a gnome placed at -9 steers by it until its first move).
inline constexpr int32_t torus_offset(int32_t a, int32_t b)
{
    const int32_t d = a - b, r = ((d + 128) & 255) - 128;
    return r == -128 && d > 0 ? 128 : r;
}

// How far apart a and b lie along one axis, the short way round: 0..128.
inline constexpr int32_t torus_distance(int32_t a, int32_t b)
{
    const int32_t d = torus_offset(a, b);
    return d < 0 ? -d : d;
}

// Reference point (the diamond's left corner) of cell (x, y) on the screen plane.
inline constexpr int32_t map_to_screen_x(int32_t x, int32_t y) { return (x + y) * 16; }
inline constexpr int32_t map_to_screen_y(int32_t x, int32_t y) { return (y - x) * 8; }

// The cell whose diamond holds plane point (sx, sy). >> floors: arithmetic shifts in C++17 on
// every compiler we build with (guaranteed from C++20).
inline constexpr int32_t screen_to_map_x(int32_t sx, int32_t sy) { return ((sx >> 1) - sy) >> 4; }
inline constexpr int32_t screen_to_map_y(int32_t sx, int32_t sy) { return ((sx >> 1) + sy) >> 4; }
