// What a player reads from a level's map before playing it: the way from the start to an exit
// and the trap fields beside it. Everything here works on map pixels, on the wrapping map.
#pragma once

#include "levelsrc.h"

// A map pixel; on a way that crosses the map's edge the numbers run on past 0..63, so that
// neighbouring steps always differ by one.
struct pixel {
    int c, r;  // column (map x) and row (map y)
};

// The kind of pixel (c, r), wrapped onto the map.
int pixel_kind(const level_map &map, int c, int r);

// Ground a gnome walks on: grass, the start, an exit or the void.
bool walkable_kind(int kind);

// The way from the start to an exit: the one a player would take, through the middle of lanes
// and away from traps, shortest with that in mind. With `over_edge` false it never crosses the
// map's edge.
constexpr int ROUTE_MAX = MAP_PICTURE_SIDE * MAP_PICTURE_SIDE;
struct route {
    pixel step[ROUTE_MAX];  // the start first, an exit last
    int count;              // 0 when no exit can be reached
};
void find_route(const level_map &map, bool over_edge, route *out);

// A trap field: trap pixels joined side by side, by its bounding box (c0 <= c1, r0 <= r1; the
// numbers run past 63 for a field across the edge). `rectangle` is false when the box holds
// other ground too.
struct trap_field {
    int c0, r0, c1, r1;
    bool rectangle;
};
constexpr int TRAP_FIELDS_MAX = 256;
int find_trap_fields(const level_map &map, trap_field *out, int max);

// The sides of a field's box, and the row or column of pixels just outside each.
enum field_side { SIDE_TOP, SIDE_BOTTOM, SIDE_LEFT, SIDE_RIGHT };

// The sides along which walkable ground touches the field (its corners not counted), as bits
// 1 << side.
int touched_sides(const level_map &map, const trap_field &field);

// The pixels of the line just outside one side, running one pixel past each corner: the line
// that a straight fence along that side must cover to close it.
void side_line(const trap_field &field, field_side side, pixel *from, pixel *to);
