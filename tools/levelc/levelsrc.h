// Level sources: the designer's 64x64 text maps, their palette indices and the TGA writer.
#pragma once

#include "world/map_format.h"

#include <cstddef>

struct level_map {
    unsigned char pix[MAP_PICTURE_SIDE][MAP_PICTURE_SIDE];  // [row = map y][column = map x]
    int start_col, start_row;
    int row_line[MAP_PICTURE_SIDE];  // the source line of each map row, for messages
};

// Larger than any source: a file beyond it is refused before parsing.
constexpr std::size_t MAX_SOURCE_BYTES = 1 << 20;

// Reads a source; on failure writes "FILE:LINE:COLUMN: what" (or "FILE: what" when the file
// itself cannot be had) into err and returns false.
bool read_level_source(const char *path, level_map *map, char *err, std::size_t err_size);

// Parses source text held in memory; `name` only labels the messages.
bool parse_level_source(const char *name, const char *text, std::size_t len, level_map *map,
                        char *err, std::size_t err_size);

// The flock starts on the 4x4 map pixels from two left of and above the start to one right of and
// below it, whatever lies there. Finds the first of them (row by row) holding water, a block or
// a trap, where gnomes would start stranded or one step from being lost; false when all is clear.
bool start_square_blocked(const level_map &map, int *col, int *row);

// Preview colour of a palette index (0xRRGGBB), shared by the TGA palette and the overviews.
unsigned level_colour(int index);

// A colour-mapped 8-bit TGA, `scale` screen pixels per map pixel. scale 1 is the game's map.
// Replaces only a regular file, and only once the new picture is complete; on failure writes
// "PATH: cannot write: why" into err and returns false.
bool write_level_tga(const char *path, const level_map &map, int scale, char *err, std::size_t err_size);
