// The rules that keep a level fair at a first attempt: trap fields that straight fences close,
// no way round the world's edge before it is taught, and a first screen that shows the way.
#include "maprules.h"

#include "world/world.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// SIDE - 1 serves as a bit mask for wrapping coordinates, so this must stay a power of two.
constexpr int SIDE = MAP_PICTURE_SIDE;
constexpr int CELLS = CELLS_PER_MAP_PIXEL;
// The first screen: 640x480 with a 24-pixel status line on top.
constexpr int SCREEN_W = 640, SCREEN_H = 480, STATUS_H = 24;
// The way on counts as shown when this many of its first pixels past the flock are on screen.
constexpr int WAY_SHOWN = 6;

// Cursor over the caller's report buffer. `used` never passes `size` between calls, and `faults`
// goes on counting after the text has run out of room.
struct report_writer {
    char *text;
    std::size_t size, used;
    int faults;
};

void fault(report_writer &w, const char *name, const level_map &map, int c, int r, const char *format, ...)
{
    // Callers pass unwrapped coordinates: a field across the edge runs past 63 and the line
    // outside a field may start at -1, which the mask turns into 63. The wrap must come before
    // row_line is indexed.
    c &= SIDE - 1;
    r &= SIDE - 1;
    w.faults++;
    if (w.used >= w.size)
        return;
    int n = std::snprintf(w.text + w.used, w.size - w.used, "%s:%d:%d: ", name, map.row_line[r], c + 1);
    // A prefix that does not fit leaves `used` alone, so the report ends in a cut-off prefix that
    // a later fault may overwrite.
    if (n > 0 && std::size_t(n) < w.size - w.used) {
        w.used += std::size_t(n);
        va_list args;
        va_start(args, format);
        n = std::vsnprintf(w.text + w.used, w.size - w.used, format, args);
        va_end(args);
        // vsnprintf returns the full length even when it cuts the text, so `used` can overshoot
        // here; the clamp at the end brings it back to `size`, and later faults are then only
        // counted.
        if (n > 0)
            w.used += std::size_t(n);
        if (w.used + 1 < w.size) {
            w.text[w.used++] = '\n';
            w.text[w.used] = '\0';
        }
    }
    if (w.used >= w.size)
        w.used = w.size;
}

const char *const side_name[4] = {"top", "bottom", "left", "right"};

// Tests each field in stages: shape, touched sides, the fence lines along those sides, then the
// corners. The first two skip the rest on a fault, since the later stages assume a rectangle with
// fences on one side or two opposite ones.
void check_trap_fields(report_writer &w, const char *name, const level_map &map)
{
    static trap_field fields[TRAP_FIELDS_MAX];
    const int n = find_trap_fields(map, fields, TRAP_FIELDS_MAX);
    for (int i = 0; i < n; i++) {
        const trap_field &f = fields[i];
        if (!f.rectangle) {
            fault(w, name, map, f.c0, f.r0, "trap field is no rectangle: straight fences along it cannot close it");
            continue;
        }
        const int sides = touched_sides(map, f);
        const bool top_bottom = sides & (1 << SIDE_TOP | 1 << SIDE_BOTTOM);
        const bool left_right = sides & (1 << SIDE_LEFT | 1 << SIDE_RIGHT);
        // Top with bottom passes, as does left with right; top with left (bits 1 and 4, so sides
        // is 5) is a fault.
        if (top_bottom && left_right) {
            // The longest list, "top, bottom, left, right", takes 24 characters.
            char names[64] = "";
            for (int side = SIDE_TOP; side <= SIDE_RIGHT; side++)
                if (sides & (1 << side))
                    std::snprintf(names + std::strlen(names), sizeof names - std::strlen(names), "%s%s",
                                  names[0] ? ", " : "", side_name[side]);
            fault(w, name, map, f.c0, f.r0,
                  "grass touches this trap field on sides that meet at a corner (%s): fences along a lane leave "
                  "the corner open; end the field on water or blocks",
                  names);
            continue;
        }
        // Every pixel of a fence line along a touched side must take barriers: the void and
        // exits do not, and a gnome steps from them into the field.
        for (int side = SIDE_TOP; side <= SIDE_RIGHT; side++) {
            if (!(sides & (1 << side)))
                continue;
            pixel a, b;
            side_line(f, field_side(side), &a, &b);
            const int dc = (b.c > a.c) - (b.c < a.c), dr = (b.r > a.r) - (b.r < a.r);
            // The end test stands inside the loop so that b itself, one pixel past the corner, is
            // checked too. One of dc and dr is 0, and the break after a fault limits the report to
            // one per side.
            for (pixel p = a;; p.c += dc, p.r += dr) {
                const int kind = pixel_kind(map, p.c, p.r);
                if (walkable_kind(kind) && kind != PIX_GRASS && kind != PIX_START) {
                    fault(w, name, map, p.c, p.r, "no barrier can be laid here, beside a trap field: make it grass");
                    break;
                }
                if (p.c == b.c && p.r == b.r)
                    break;
            }
        }
        // Grass diagonal to a corner, with no touched side beside it whose fence would reach it.
        const pixel corner[4] = {{f.c0 - 1, f.r0 - 1}, {f.c1 + 1, f.r0 - 1}, {f.c0 - 1, f.r1 + 1}, {f.c1 + 1, f.r1 + 1}};
        // Same order as `corner`: each mask holds the two sides whose lines run through that
        // corner pixel. One touched side is enough, because its fence already covers the corner.
        const int corner_sides[4] = {1 << SIDE_TOP | 1 << SIDE_LEFT, 1 << SIDE_TOP | 1 << SIDE_RIGHT,
                                     1 << SIDE_BOTTOM | 1 << SIDE_LEFT, 1 << SIDE_BOTTOM | 1 << SIDE_RIGHT};
        for (int k = 0; k < 4; k++)
            if (walkable_kind(pixel_kind(map, corner[k].c, corner[k].r)) && !(sides & corner_sides[k]))
                fault(w, name, map, corner[k].c, corner[k].r,
                      "grass touches a trap field only at its corner: no fence along a side reaches it");
    }
}

void check_edge(report_writer &w, const char *name, const level_map &map)
{
    pixel first;
    // edge_share sets `first` only if some grass lies across the edge; a share above the limit
    // guarantees that. Shares are in tenths of a percent, so the limit is 50 and 53 prints as 5.3.
    const int share = edge_share(map, &first);
    if (share > EDGE_SHARE_MAX * 10)
        fault(w, name, map, first.c, first.r,
              "%d.%d %% of the grass lies closer to an exit across the edge of the world (here first); before "
              "level %d at most %d %%",
              share / 10, share % 10, EDGE_LEVEL, EDGE_SHARE_MAX);
}

void check_first_screen(report_writer &w, const char *name, const level_map &map, int level_number)
{
    // One visible exit or trap settles the rule, so the route is searched only when there is none.
    for (int r = 0; r < SIDE; r++)
        for (int c = 0; c < SIDE; c++)
            if ((map.pix[r][c] == PIX_EXIT || map.pix[r][c] == PIX_TRAP) && on_first_screen(map, c, r))
                return;
    static route way;
    find_route(map, level_number >= EDGE_LEVEL, &way);
    if (way.count == 0) {
        fault(w, name, map, map.start_col, map.start_row, "no exit can be reached from the start");
        return;
    }
    // The flock stands on the pixels from two before the start to one after it on each axis.
    int k = 0;
    // Adding 0.5 centres the range: offsets -2 and 1 both give 1.5 and pass, while -3 and 2 give
    // 2.5 and end the skip. Steps are unwrapped, so this also holds for a start beside the edge.
    while (k < way.count && std::abs(way.step[k].c - map.start_col + 0.5) < 2 &&
           std::abs(way.step[k].r - map.start_row + 0.5) < 2)
        k++;
    for (int shown = 0; k < way.count && shown < WAY_SHOWN; k++, shown++)
        if (!on_first_screen(map, way.step[k].c, way.step[k].r)) {
            fault(w, name, map, way.step[k].c, way.step[k].r,
                  "the way from the start leaves the first screen here, and that screen shows no exit or trap: "
                  "it shows the rows below the start, so lead the way down the map from there");
            return;
        }
}

}  // namespace

bool on_first_screen(const level_map &map, int c, int r)
{
    // d runs through the cells of the map pixel, column d % CELLS and row d / CELLS; one cell on
    // screen is enough.
    for (int d = 0; d < CELLS * CELLS; d++) {
        const int dx = (c - map.start_col) * CELLS + d % CELLS, dy = (r - map.start_row) * CELLS + d / CELLS;
        // Diamond projection: a column step moves right and up, a row step right and down. The
        // start cell itself lands at (16, 0), under the status line; three rows below it gives
        // (64, 24), the first visible height.
        const int px = (dx + dy) * 16 + 16, py = (dy - dx) * 8;
        if (px >= 0 && px < SCREEN_W && py >= STATUS_H && py < SCREEN_H)
            return true;
    }
    return false;
}

int edge_share(const level_map &map, pixel *first)
{
    static pixel exits[SIDE * SIDE];
    int n_exits = 0;
    for (int r = 0; r < SIDE; r++)
        for (int c = 0; c < SIDE; c++)
            if (map.pix[r][c] == PIX_EXIT)
                exits[n_exits++] = {c, r};
    int grass = 0, across = 0;
    for (int r = 0; r < SIDE; r++)
        for (int c = 0; c < SIDE; c++) {
            // Without exits nothing is counted, so grass stays 0 and the share is 0.
            if (map.pix[r][c] != PIX_GRASS || n_exits == 0)
                continue;
            grass++;
            int best = 1 << 30;
            bool best_across = false;
            for (int e = 0; e < n_exits; e++) {
                // The short way round between the pixels' middle cells, as the gnomes steer.
                const int plain_c = (exits[e].c - c) * CELLS, plain_r = (exits[e].r - r) * CELLS;
                const int wc = torus_offset(exits[e].c * CELLS, c * CELLS), wr = torus_offset(exits[e].r * CELLS, r * CELLS);
                // The larger of the two offsets is the distance, so a diagonal counts no more than
                // a straight line.
                const int d = std::max(std::abs(wc), std::abs(wr));
                // Strictly less: among equally near exits the first in reading order decides
                // whether the pixel counts as across.
                if (d < best) {
                    best = d;
                    // A wrapped offset that differs from the plain one on either axis means the
                    // short way crosses the edge.
                    best_across = wc != plain_c || wr != plain_r;
                }
            }
            if (best_across && across++ == 0)
                *first = {c, r};
        }
    // Rounds to the nearest tenth: 101 of 2000 gives 102000 / 2000 = 51, or 5.1 %.
    return grass == 0 ? 0 : (across * 1000 + grass / 2) / grass;
}

int check_map_rules(const char *name, const level_map &map, int level_number, char *report, std::size_t size)
{
    // The count returned may exceed the lines in `report` when the buffer is small, so callers
    // should judge by the count. `map` must come from a successful parse, since row_line and the
    // start are used unchecked.
    report_writer w = {report, size, 0, 0};
    if (size > 0)
        report[0] = '\0';
    check_trap_fields(w, name, map);
    if (level_number < EDGE_LEVEL)
        check_edge(w, name, map);
    check_first_screen(w, name, map, level_number);
    return w.faults;
}
