// The legend of the levels: the character a designer types for each map pixel code, and the
// ground and item that the cells of such a pixel get. The level compiler reads the sources by it,
// the level loader decodes the map pictures by it, and the playtest draws its text maps by it.
#pragma once

#include "world/map_format.h"
#include "world/world.h"

#include <cstdint>

struct legend_entry {
    char symbol;
    unsigned char code;  // the map pixel code it stands for
    int32_t ground, item;
};

// Grass before the start, whose cells are grass too: a text map prints grass as '.'.
inline constexpr legend_entry LEVEL_LEGEND[] = {
    {'.', PIX_GRASS, TILE_GRASS, TILE_NONE},
    {'S', PIX_START, TILE_GRASS, TILE_NONE},
    {'~', PIX_WATER, TILE_WATER, TILE_NONE},
    {'#', PIX_BLOCK, TILE_NONE, TILE_BLOCK},
    {'E', PIX_EXIT, TILE_EXIT, TILE_NONE},
    {'_', PIX_VOID, TILE_NONE, TILE_NONE},
    {'^', PIX_TRAP, TILE_TRAP, TILE_NONE},
};

// What a cell shows on a map: the block standing on it, or else its ground. Barriers, the beacon
// and gnomes come and go in play and are no part of the map.
inline constexpr int32_t shown_kind(int32_t ground, int32_t item)
{
    return item == TILE_BLOCK ? TILE_BLOCK : ground;
}

// The entry of map pixel `code`; none for a code without a meaning (and -1, outside the picture).
inline constexpr const legend_entry *legend_for_code(int32_t code)
{
    for (const legend_entry &e : LEVEL_LEGEND)
        if (e.code == code)
            return &e;
    return nullptr;
}

// The code a source character stands for; -1 for a character outside the legend.
inline constexpr int legend_code(char symbol)
{
    for (const legend_entry &e : LEVEL_LEGEND)
        if (e.symbol == symbol)
            return e.code;
    return -1;
}

// The first entry whose cells show `kind`; the void's for a kind no map pixel makes.
inline constexpr const legend_entry &legend_showing(int32_t kind)
{
    for (const legend_entry &e : LEVEL_LEGEND)
        if (shown_kind(e.ground, e.item) == kind)
            return e;
    return *legend_for_code(PIX_VOID);
}

// The character of cells that show `kind`.
inline constexpr char legend_symbol(int32_t kind)
{
    return legend_showing(kind).symbol;
}
