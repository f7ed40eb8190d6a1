// The legend of the level sources: the character a designer types for each map pixel code, and
// what the cells of such a pixel show once the level is loaded. The level compiler reads the
// sources by it; the playtest draws its text maps of the flock by it.
#pragma once

#include "world/map_format.h"
#include "world/world.h"

#include <cstdint>

struct legend_entry {
    char symbol;
    unsigned char code;  // the map pixel code it stands for
    int32_t shown;       // the kind its cells show: their ground, or the block standing there
};

// Grass before the start, which also shows as grass: a text map prints grass as '.'.
inline constexpr legend_entry LEVEL_LEGEND[] = {
    {'.', PIX_GRASS, TILE_GRASS},
    {'S', PIX_START, TILE_GRASS},
    {'~', PIX_WATER, TILE_WATER},
    {'#', PIX_BLOCK, TILE_BLOCK},
    {'E', PIX_EXIT, TILE_EXIT},
    {'_', PIX_VOID, TILE_NONE},
    {'^', PIX_TRAP, TILE_TRAP},
};

// The code a source character stands for; -1 for a character outside the legend.
inline constexpr int legend_code(char symbol)
{
    for (const legend_entry &e : LEVEL_LEGEND)
        if (e.symbol == symbol)
            return e.code;
    return -1;
}

// The character of cells that show `kind`; the void's for a kind no map pixel makes.
inline constexpr char legend_symbol(int32_t kind)
{
    for (const legend_entry &e : LEVEL_LEGEND)
        if (e.shown == kind)
            return e.symbol;
    return legend_symbol(TILE_NONE);
}
