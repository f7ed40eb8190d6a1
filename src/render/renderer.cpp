// The isometric renderer: ground first, then gnomes, blocks, beacons and barriers, in rows.
#include "render/renderer.h"

#include "scene_loop/display.h"
#include "scene_loop/main_loop.h"
#include "render/picture_anchor.h"
#include "render/tiles.h"
#include "render/walk.h"

#include <allegro.h>

namespace {

bool aligned(int32_t x, int32_t y) { return ((x | y) & 3) == 0; }

// A picture that failed to load is simply not drawn.
void put(BITMAP *bmp, int32_t x, int32_t y)
{
    if (bmp)
        draw_sprite(canvas, bmp, x, y);
}

void terrain_cell(int32_t x, int32_t y, int32_t X, int32_t Y)
{
    if (!aligned(x, y))
        return;
    const int32_t g = tile_at(x, y)->ground;
    if (g == TILE_NONE)
        return;
    // Four water pictures, 4 ticks each; read per picture, the timer may step mid-frame.
    const int32_t f = g == TILE_WATER ? (ticks.load(std::memory_order_relaxed) >> 2) & 3 : 0;
    put(tile_bmp[g][f], X + tile_ox[g] - BLOCK_ANCHOR_X, Y + tile_oy[g] - TILE_ANCHOR_Y);
}

void objects_cell(int32_t x, int32_t y, int32_t X, int32_t Y)
{
    const tile *t = tile_at(x, y);
    // A moving gnome already belongs to its new cell and is drawn s eighths of a move back.
    if (const gnome *g = t->gnome; g && gnome_frames) {
        const int32_t s = g->step, d = g->dir, i = s * 8 + d;
        put(static_cast<BITMAP *>(gnome_frames[i].dat), X + CELL_MIDDLE_X - GNOME_ANCHOR_X - s * slide_x[d] + frame_ox[i],
            Y - GNOME_ANCHOR_Y - s * slide_y[d] + frame_oy[i]);
    }
    const int32_t item = t->item;
    if (item == TILE_BLOCK && aligned(x, y))
        put(tile_bmp[TILE_BLOCK][0], X + tile_ox[TILE_BLOCK] - BLOCK_ANCHOR_X, Y + tile_oy[TILE_BLOCK] - TILE_ANCHOR_Y);
    if (item == TILE_BEACON || item == TILE_BARRIER)
        put(tile_bmp[item][0], X + tile_ox[item] - CELL_ANCHOR_X, Y + tile_oy[item] - TILE_ANCHOR_Y);
}

}  // namespace

void draw_terrain(int32_t vx, int32_t vy, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    walk_cells(vx, vy, left, top, right, bottom, TERRAIN_MARGIN, terrain_cell);
}

void draw_objects(int32_t vx, int32_t vy, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    walk_cells(vx, vy, left, top, right, bottom, OBJECTS_MARGIN, objects_cell);
}
