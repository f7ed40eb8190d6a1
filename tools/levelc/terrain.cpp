// What a player reads from a level's map: the way to an exit and the trap fields beside it.
#include "terrain.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <queue>
#include <utility>
#include <vector>

namespace {

constexpr int SIDE = MAP_PICTURE_SIDE;

int wrap(int v) { return v & (SIDE - 1); }
int index_of(int c, int r) { return wrap(r) * SIDE + wrap(c); }

// The eight steps, the straight ones first.
constexpr int STEP_C[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int STEP_R[8] = {0, 0, 1, -1, 1, -1, 1, -1};

// Chebyshev distance from every pixel to the nearest one a gnome cannot or must not enter
// (water, blocks, traps), capped at 4; with `traps_only` only traps count.
void clearance(const level_map &map, bool traps_only, int *out)
{
    std::queue<int> todo;
    for (int i = 0; i < SIDE * SIDE; i++) {
        const int kind = map.pix[i / SIDE][i % SIDE];
        const bool hard = traps_only ? kind == PIX_TRAP : !walkable_kind(kind);
        out[i] = hard ? 0 : 4;
        if (hard)
            todo.push(i);
    }
    while (!todo.empty()) {
        const int i = todo.front();
        todo.pop();
        for (int s = 0; s < 8; s++) {
            const int j = index_of(i % SIDE + STEP_C[s], i / SIDE + STEP_R[s]);
            if (out[j] > out[i] + 1) {
                out[j] = out[i] + 1;
                todo.push(j);
            }
        }
    }
}

// Walking close to a shore is slow (the flock crawls along it) and close to a trap is deadly:
// a player keeps to the middle.
int step_cost(int diagonal, int room, int trap_room)
{
    static const int shore[5] = {0, 24, 8, 2, 0};
    static const int trap[5] = {0, 40, 16, 4, 0};
    return (diagonal ? 14 : 10) + shore[room] + trap[trap_room];
}

}  // namespace

int pixel_kind(const level_map &map, int c, int r)
{
    return map.pix[wrap(r)][wrap(c)];
}

bool walkable_kind(int kind)
{
    return kind == PIX_GRASS || kind == PIX_START || kind == PIX_EXIT || kind == PIX_VOID;
}

void find_route(const level_map &map, bool over_edge, route *out)
{
    static int room[SIDE * SIDE], trap_room[SIDE * SIDE], cost[SIDE * SIDE], from[SIDE * SIDE];
    clearance(map, false, room);
    clearance(map, true, trap_room);
    std::fill(cost, cost + SIDE * SIDE, INT_MAX);
    const int start = index_of(map.start_col, map.start_row);
    cost[start] = 0;
    from[start] = -1;
    using entry = std::pair<int, int>;  // cost, pixel
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> todo;
    todo.push({0, start});
    int goal = -1;
    while (!todo.empty()) {
        const auto [c0, i] = todo.top();
        todo.pop();
        if (c0 != cost[i])
            continue;
        if (map.pix[i / SIDE][i % SIDE] == PIX_EXIT) {
            goal = i;
            break;
        }
        const int c = i % SIDE, r = i / SIDE;
        for (int s = 0; s < 8; s++) {
            const int nc = c + STEP_C[s], nr = r + STEP_R[s];
            if (!over_edge && (nc < 0 || nc >= SIDE || nr < 0 || nr >= SIDE))
                continue;
            if (!walkable_kind(pixel_kind(map, nc, nr)))
                continue;
            // A diagonal step needs both straight neighbours open: a flock does not squeeze
            // between two corners.
            const bool diagonal = s >= 4;
            if (diagonal && (!walkable_kind(pixel_kind(map, nc, r)) || !walkable_kind(pixel_kind(map, c, nr))))
                continue;
            const int j = index_of(nc, nr);
            const int next = c0 + step_cost(diagonal, room[j], trap_room[j]);
            if (next < cost[j]) {
                cost[j] = next;
                from[j] = i;
                todo.push({next, j});
            }
        }
    }
    out->count = 0;
    if (goal < 0)
        return;
    int n = 0;
    for (int i = goal; i >= 0; i = from[i])
        n++;
    out->count = std::min(n, ROUTE_MAX);
    int k = out->count - 1;
    for (int i = goal; i >= 0 && k >= 0; i = from[i], k--)
        out->step[k] = {i % SIDE, i / SIDE};
    // Unwrap: each step one pixel from the one before, so a way over the edge runs on past it.
    for (int s = 1; s < out->count; s++) {
        pixel &p = out->step[s];
        const pixel &q = out->step[s - 1];
        p.c = q.c + (wrap(p.c - q.c + 1) - 1);
        p.r = q.r + (wrap(p.r - q.r + 1) - 1);
    }
}

int find_trap_fields(const level_map &map, trap_field *out, int max)
{
    static bool seen[SIDE * SIDE];
    std::fill(seen, seen + SIDE * SIDE, false);
    int count = 0;
    for (int i = 0; i < SIDE * SIDE && count < max; i++) {
        if (seen[i] || map.pix[i / SIDE][i % SIDE] != PIX_TRAP)
            continue;
        trap_field f = {i % SIDE, i / SIDE, i % SIDE, i / SIDE, true};
        int cells = 0;
        std::vector<pixel> todo = {{i % SIDE, i / SIDE}};
        seen[i] = true;
        while (!todo.empty()) {
            const pixel p = todo.back();
            todo.pop_back();
            cells++;
            f.c0 = std::min(f.c0, p.c);
            f.c1 = std::max(f.c1, p.c);
            f.r0 = std::min(f.r0, p.r);
            f.r1 = std::max(f.r1, p.r);
            for (int s = 0; s < 4; s++) {
                const pixel q = {p.c + STEP_C[s], p.r + STEP_R[s]};
                const int j = index_of(q.c, q.r);
                if (!seen[j] && pixel_kind(map, q.c, q.r) == PIX_TRAP) {
                    seen[j] = true;
                    todo.push_back(q);
                }
            }
        }
        f.rectangle = cells == (f.c1 - f.c0 + 1) * (f.r1 - f.r0 + 1);
        out[count++] = f;
    }
    return count;
}

void side_line(const trap_field &f, field_side side, pixel *from, pixel *to)
{
    switch (side) {
    case SIDE_TOP: *from = {f.c0 - 1, f.r0 - 1}, *to = {f.c1 + 1, f.r0 - 1}; break;
    case SIDE_BOTTOM: *from = {f.c0 - 1, f.r1 + 1}, *to = {f.c1 + 1, f.r1 + 1}; break;
    case SIDE_LEFT: *from = {f.c0 - 1, f.r0 - 1}, *to = {f.c0 - 1, f.r1 + 1}; break;
    case SIDE_RIGHT: *from = {f.c1 + 1, f.r0 - 1}, *to = {f.c1 + 1, f.r1 + 1}; break;
    }
}

int touched_sides(const level_map &map, const trap_field &f)
{
    int sides = 0;
    for (int side = SIDE_TOP; side <= SIDE_RIGHT; side++) {
        pixel a, b;
        side_line(f, field_side(side), &a, &b);
        const int dc = (b.c > a.c) - (b.c < a.c), dr = (b.r > a.r) - (b.r < a.r);
        // The pixels along the side, without the two corners.
        for (pixel p = {a.c + dc, a.r + dr}; p.c != b.c || p.r != b.r; p.c += dc, p.r += dr)
            if (walkable_kind(pixel_kind(map, p.c, p.r)))
                sides |= 1 << side;
    }
    return sides;
}
