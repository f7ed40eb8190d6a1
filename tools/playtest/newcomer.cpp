// A first-time player, computed from the level's map: the way a player sees from the start to
// an exit, cut into legs a screen long, the trap fields beside each leg fenced along their
// sides, a watch in rounds of a few seconds until the flock has come, and whatever the lost
// attempts before showed.
#include "newcomer.h"

#include "maprules.h"
#include "nearest_exit.h"
#include "world/level_legend.h"
#include "world/level_state.h"
#include "world/world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int SIDE = MAP_PICTURE_SIDE;
constexpr int CELLS = CELLS_PER_MAP_PIXEL;
// A leg reaches at most this far (pixels on either axis): about what one screen shows.
constexpr int LEG_MAX = 12;
// A trap field this close (pixels) to a leg is one the player sees the flock heading past.
constexpr int TRAP_SEEN = 3;
// The player watches in rounds of this many seconds until the flock has come to the beacon:
// this share of the gnomes still walking (percent) stand within GATHERED cells of it. After
// WAIT_MAX seconds (its patience) the newcomer gives up waiting and moves on.
constexpr int ROUND_SECONDS = 5;
constexpr int FIRST_GATHER_PERCENT = 50;
constexpr int GATHERED = 16;
constexpr int WAIT_MAX = 60;
// After gnomes were left behind, the next attempt waits for this much more of the flock.
constexpr int MORE_GATHER_PERCENT = 15;
constexpr int MOST_GATHER_PERCENT = 80;
// Gnomes left standing farther than this (pixels) from the way were in a pocket off it.
constexpr int POCKET_AWAY = 3;
// The ground this close to the way (pixels) is the way itself: a causeway's width.
constexpr int WAY_BAND = 2;
constexpr int POCKET_MAX_PIXELS = 400, MOUTH_MAX_PIXELS = 16;
// Fewer gnomes than this left in one place are stragglers, not a lesson.
constexpr int LEFT_NOTICED = 6;
// From the level that teaches dams on, a group of this many gnomes seen drifting into a bay off
// the way is dammed there and then; a pocket smaller than BAY_PIXELS is only the corner of a
// bend, which the flock leaves again.
constexpr int DAM_LEVEL = 6;
constexpr int DRIFT_NOTICED = 8;
constexpr int BAY_PIXELS = 40;

// The map as the player sees it, read back from the world the level started.
level_map seen_map()
{
    level_map m = {};
    for (int r = 0; r < SIDE; r++) {
        for (int c = 0; c < SIDE; c++) {
            const tile *t = tile_at(c * CELLS, r * CELLS);
            // Grass comes before the start in the legend.
            m.pix[r][c] = legend_showing(shown_kind(t->ground, t->item)).code;
        }
        m.row_line[r] = r + 1;
    }
    m.start_col = (beacon_x & 255) / CELLS;  // the beacon stands on the start cell
    m.start_row = (beacon_y & 255) / CELLS;
    return m;
}

int sign(int v) { return (v > 0) - (v < 0); }

// Pixels between two pixels the short way round, on the axis that is farther.
int pixel_distance(pixel a, pixel b)
{
    return std::max(torus_distance(a.c * CELLS, b.c * CELLS), torus_distance(a.r * CELLS, b.r * CELLS)) / CELLS;
}

int distance_to_field(const trap_field &f, pixel p)
{
    int best = 1 << 30;
    for (int r = f.r0; r <= f.r1; r++)
        for (int c = f.c0; c <= f.c1; c++)
            best = std::min(best, pixel_distance({c, r}, p));
    return best;
}

// Gnomes steer at the beacon by the signs of the distance: diagonally first, then straight.
// The leg from step i to step j of the way is walkable that way when every pixel of that walk
// stays beside the way's own pixels between them.
bool leg_follows_way(const route &way, int i, int j)
{
    pixel p = way.step[i];
    const pixel b = way.step[j];
    while (p.c != b.c || p.r != b.r) {
        p.c += sign(b.c - p.c);
        p.r += sign(b.r - p.r);
        bool beside = false;
        for (int k = i; k <= j && !beside; k++)
            beside = std::abs(way.step[k].c - p.c) <= 1 && std::abs(way.step[k].r - p.r) <= 1;
        if (!beside)
            return false;
    }
    return true;
}

struct leg {
    pixel from, to;
};

int cut_into_legs(const route &way, leg *legs, int max)
{
    int n = 0;
    for (int i = 0; i + 1 < way.count && n < max;) {
        int best = i + 1;
        for (int j = i + 1; j < way.count; j++) {
            const pixel a = way.step[i], b = way.step[j];
            if (std::max(std::abs(a.c - b.c), std::abs(a.r - b.r)) > LEG_MAX)
                break;
            if (leg_follows_way(way, i, j))
                best = j;
        }
        legs[n++] = {way.step[i], way.step[best]};
        i = best;
    }
    return n;
}

int middle_cell(int pixel_number) { return pixel_number * CELLS + CELLS / 2; }

plan_action action(plan_verb verb, int x = 0, int y = 0, int x2 = 0, int y2 = 0, int seconds = 0)
{
    return {verb, x, y, x2, y2, seconds, 0, false};
}

std::FILE *sketch;

// Every action goes through here, so that a sketch of the attempt can be written as a plan.
void act(const plan_action &a)
{
    if (sketch && !level_ended()) {
        switch (a.verb) {
        case PLAN_VIEW: std::fprintf(sketch, "view %d %d\n", a.x, a.y); break;
        case PLAN_BEACON: std::fprintf(sketch, "beacon %d %d\n", a.x, a.y); break;
        case PLAN_FENCE: std::fprintf(sketch, "fence %d %d %d %d\n", a.x, a.y, a.x2, a.y2); break;
        case PLAN_WAIT: std::fprintf(sketch, "wait %d\n", a.seconds); break;
        }
    }
    play_action(a);
}

struct player {
    level_map map;
    route way;
    int way_distance[SIDE][SIDE];
    leg legs[ROUTE_MAX];
    int leg_count;
    trap_field fields[TRAP_FIELDS_MAX];
    int field_count;
    bool fenced[TRAP_FIELDS_MAX];
    bool counted[FLOCK_SIZE];  // gnomes already seen gone
    bool in_pocket[SIDE][SIDE];  // ground of the pockets dammed, or seen to be no bay to dam
    bool dams_drift;             // whether it dams a pocket as soon as gnomes drift into it
    attempt_memory seen;
};

// The cells just outside each side of the field that walkable ground touches, drawn as one
// straight stroke a side, a cell past each corner.
void fence_field(player &p, int i)
{
    if (p.fenced[i])
        return;
    p.fenced[i] = true;
    const trap_field &f = p.fields[i];
    const int sides = touched_sides(p.map, f);
    const int x0 = f.c0 * CELLS - 1, x1 = (f.c1 + 1) * CELLS, y0 = f.r0 * CELLS - 1, y1 = (f.r1 + 1) * CELLS;
    if (sides & (1 << SIDE_TOP))
        act(action(PLAN_FENCE, x0, y0, x1, y0));
    if (sides & (1 << SIDE_BOTTOM))
        act(action(PLAN_FENCE, x0, y1, x1, y1));
    if (sides & (1 << SIDE_LEFT))
        act(action(PLAN_FENCE, x0, y0, x0, y1));
    if (sides & (1 << SIDE_RIGHT))
        act(action(PLAN_FENCE, x1, y0, x1, y1));
}

// The one side of field i that a careless player walls: of the sides grass touches, the one
// whose middle lies nearest to `near`.
void wall_one_side(player &p, int i, pixel near)
{
    const trap_field &f = p.fields[i];
    const int sides = touched_sides(p.map, f);
    const int x0 = f.c0 * CELLS - 1, x1 = (f.c1 + 1) * CELLS, y0 = f.r0 * CELLS - 1, y1 = (f.r1 + 1) * CELLS;
    const struct {
        int side, x0, y0, x1, y1;
    } strokes[] = {{SIDE_TOP, x0, y0, x1, y0}, {SIDE_BOTTOM, x0, y1, x1, y1}, {SIDE_LEFT, x0, y0, x0, y1},
                   {SIDE_RIGHT, x1, y0, x1, y1}};
    int best = -1, best_distance = 1 << 30;
    for (int k = 0; k < 4; k++) {
        if (!(sides & (1 << strokes[k].side)))
            continue;
        const pixel middle = {((strokes[k].x0 + strokes[k].x1) / 2 & 255) / CELLS, ((strokes[k].y0 + strokes[k].y1) / 2 & 255) / CELLS};
        const int d = pixel_distance(middle, near);
        if (d < best_distance)
            best = k, best_distance = d;
    }
    if (best >= 0)
        act(action(PLAN_FENCE, strokes[best].x0, strokes[best].y0, strokes[best].x1, strokes[best].y1));
}

int field_holding(const player &p, pixel at)
{
    for (int i = 0; i < p.field_count; i++)
        if (distance_to_field(p.fields[i], at) == 0)
            return i;
    return -1;
}

// Gnomes that vanished in a trap since the last look: the player fences that field at once.
void react_to_losses(player &p)
{
    for (int g = 0; g < FLOCK_SIZE; g++) {
        if (p.counted[g] || gnomes[g].state != GNOME_GONE)
            continue;
        p.counted[g] = true;
        if (tile_at(gnomes[g].x, gnomes[g].y)->ground != TILE_TRAP)
            continue;
        const int i = field_holding(p, {(gnomes[g].x & 255) / CELLS, (gnomes[g].y & 255) / CELLS});
        if (i >= 0) {
            p.seen.died_in[i] = true;
            fence_field(p, i);
        }
    }
}

// Whether the share `percent` of the gnomes still walking stand round the beacon.
bool gathered(int percent)
{
    int walking = 0, near = 0;
    for (const gnome &g : gnomes) {
        if (g.state != GNOME_ACTIVE)
            continue;
        walking++;
        near += std::max(torus_distance(g.x, beacon_x), torus_distance(g.y, beacon_y)) <= GATHERED;
    }
    return near * 100 >= walking * percent;
}

// How far (pixels) each pixel lies from the nearest step of the way.
void measure_way_distance(player &p)
{
    for (int r = 0; r < SIDE; r++)
        for (int c = 0; c < SIDE; c++) {
            int best = 1 << 30;
            for (int k = 0; k < p.way.count; k++)
                best = std::min(best, pixel_distance(p.way.step[k], {c, r}));
            p.way_distance[r][c] = best;
        }
}

// Pixels a gnome walks on within `limit` steps of the way.
bool near_way(const player &p, pixel at, int limit)
{
    return p.way_distance[at.r & (SIDE - 1)][at.c & (SIDE - 1)] <= limit;
}

// Gnomes still walking, counted per pixel.
void count_walking(int (&count)[SIDE][SIDE])
{
    std::memset(count, 0, sizeof count);
    for (const gnome &g : gnomes)
        if (g.state == GNOME_ACTIVE)
            count[(g.y & 255) / CELLS][(g.x & 255) / CELLS]++;
}

// A pocket off the way that gnomes went into: its ground away from the way, and a dam across
// the pixels where it opens onto the way, laid as straight strokes along rows. With `count`
// (gnomes per pixel), only a pocket that holds `gnomes_least` of them or more is dammed; one
// with fewer is left to be looked at again.
void dam_pocket(player &p, pixel inside, int gnomes_least = 0, const int (*count)[SIDE] = nullptr)
{
    bool (&in_pocket)[SIDE][SIDE] = p.in_pocket;
    if (in_pocket[inside.r & (SIDE - 1)][inside.c & (SIDE - 1)])
        return;  // dammed already, from another place where gnomes stood in it
    std::vector<pixel> todo = {inside}, mouth, ground;
    in_pocket[inside.r & (SIDE - 1)][inside.c & (SIDE - 1)] = true;
    int size = 0, held = 0;
    while (!todo.empty() && size < POCKET_MAX_PIXELS) {
        const pixel q = todo.back();
        todo.pop_back();
        ground.push_back(q);
        size++;
        held += count ? count[q.r & (SIDE - 1)][q.c & (SIDE - 1)] : 0;
        bool opens = false;
        for (int s = 0; s < 9; s++) {
            const pixel n = {(q.c + s % 3 - 1) & (SIDE - 1), (q.r + s / 3 - 1) & (SIDE - 1)};
            if (!walkable_kind(p.map.pix[n.r][n.c]) || in_pocket[n.r][n.c])
                continue;
            if (near_way(p, n, WAY_BAND)) {
                opens = true;
                continue;
            }
            in_pocket[n.r][n.c] = true;
            todo.push_back(n);
        }
        if (opens)
            mouth.push_back(q);
    }
    if (size >= POCKET_MAX_PIXELS || mouth.empty() || int(mouth.size()) > MOUTH_MAX_PIXELS)
        return;  // no pocket: open country, or a mouth too wide to see as one
    if (count && size < BAY_PIXELS)
        return;  // the corner of a bend, not a bay
    if (count && held < gnomes_least) {
        for (const pixel q : ground)
            in_pocket[q.r & (SIDE - 1)][q.c & (SIDE - 1)] = false;
        return;
    }
    // Straight strokes along rows, or along columns where the mouth runs down the map.
    const bool down = std::all_of(mouth.begin(), mouth.end(), [&](pixel q) { return q.c == mouth[0].c; });
    std::sort(mouth.begin(), mouth.end(), [down](pixel a, pixel b) {
        return down ? a.r < b.r : a.r != b.r ? a.r < b.r : a.c < b.c;
    });
    for (size_t k = 0; k < mouth.size();) {
        size_t e = k;
        while (e + 1 < mouth.size() &&
               (down ? mouth[e + 1].r == mouth[e].r + 1 : mouth[e + 1].r == mouth[k].r && mouth[e + 1].c == mouth[e].c + 1))
            e++;
        if (down) {
            const int x = middle_cell(mouth[k].c);
            act(action(PLAN_FENCE, x, mouth[k].r * CELLS, x, mouth[e].r * CELLS + CELLS - 1));
        } else {
            const int y = middle_cell(mouth[k].r);
            act(action(PLAN_FENCE, mouth[k].c * CELLS, y, mouth[e].c * CELLS + CELLS - 1, y));
        }
        k = e + 1;
    }
}

// A group of gnomes seen drifting into a pocket off the way: the player dams its mouth at once,
// leaving those already in it behind.
void react_to_drift(player &p)
{
    static int count[SIDE][SIDE];
    count_walking(count);
    for (int r = 0; r < SIDE; r++)
        for (int c = 0; c < SIDE; c++)
            if (count[r][c] > 0 && !p.in_pocket[r][c] && !near_way(p, {c, r}, POCKET_AWAY))
                dam_pocket(p, {c, r}, DRIFT_NOTICED, count);
}

// Watches for `seconds`, a second at a time, reacting to what it sees.
void watch(player &p, int seconds)
{
    if (sketch && !level_ended())
        std::fprintf(sketch, "wait %d\n", seconds < 1000 ? seconds : 200);
    for (int s = 0; s < seconds && !level_ended(); s++) {
        play_action(action(PLAN_WAIT, 0, 0, 0, 0, 1));
        react_to_losses(p);
        if (p.dams_drift)
            react_to_drift(p);
    }
}

// Where the flock stood at the end of a lost attempt: gnome counts per pixel, and the pockets
// off the way that held a group of them.
void remember_left_behind(player &p)
{
    static int count[SIDE][SIDE];
    count_walking(count);
    int left = 0;
    for (const gnome &g : gnomes)
        left += g.state == GNOME_ACTIVE;
    if (left >= LEFT_NOTICED)
        p.seen.gather_percent = std::min(p.seen.gather_percent + MORE_GATHER_PERCENT, MOST_GATHER_PERCENT);
    for (int r = 0; r < SIDE; r++)
        for (int c = 0; c < SIDE; c++)
            if (count[r][c] >= LEFT_NOTICED && !near_way(p, {c, r}, POCKET_AWAY) &&
                p.seen.pockets < int(sizeof p.seen.left_behind / sizeof p.seen.left_behind[0]))
                p.seen.left_behind[p.seen.pockets++] = {c, r};
}

}  // namespace

void sketch_to(std::FILE *f)
{
    sketch = f;
}

player_traits newcomer_traits()
{
    return {WAIT_MAX, hand_default()};
}

attempt_memory first_attempt()
{
    attempt_memory m = {};
    m.gather_percent = FIRST_GATHER_PERCENT;
    return m;
}

play_result play_newcomer(int level_number, long seed, const attempt_memory *learned, attempt_memory *seen,
                          const player_traits &traits)
{
    static player p;
    p = player{};
    p.seen = learned ? *learned : first_attempt();
    begin_level(level_number, nullptr, seed, traits.pace);
    p.map = seen_map();
    find_route(p.map, level_number >= EDGE_LEVEL, &p.way);
    measure_way_distance(p);
    p.leg_count = cut_into_legs(p.way, p.legs, ROUTE_MAX);
    p.field_count = find_trap_fields(p.map, p.fields, TRAP_FIELDS_MAX);

    // A look along the way to the exit, and back to the flock.
    for (int i = 0; i < p.leg_count; i++)
        act(action(PLAN_VIEW, middle_cell(p.legs[i].to.c), middle_cell(p.legs[i].to.r)));
    act(action(PLAN_VIEW, middle_cell(p.map.start_col), middle_cell(p.map.start_row)));

    // What the last attempt taught comes first, before the flock moves.
    for (int i = 0; i < p.field_count; i++)
        if (p.seen.died_in[i])
            fence_field(p, i);
    for (int k = 0; k < p.seen.pockets; k++)
        dam_pocket(p, p.seen.left_behind[k]);
    p.dams_drift = level_number >= DAM_LEVEL;

    for (int i = 0; i < p.leg_count && !level_ended(); i++) {
        const leg &l = p.legs[i];
        for (int f = 0; f < p.field_count; f++) {
            pixel at = l.from;
            bool near = false;
            for (;;) {
                near = near || distance_to_field(p.fields[f], at) <= TRAP_SEEN;
                if (at.c == l.to.c && at.r == l.to.r)
                    break;
                at.c += sign(l.to.c - at.c);
                at.r += sign(l.to.r - at.r);
            }
            if (near)
                fence_field(p, f);
        }
        act(action(PLAN_BEACON, middle_cell(l.to.c), middle_cell(l.to.r)));
        if (i + 1 == p.leg_count) {
            watch(p, 1 << 20);  // the beacon on the exit: watch to the end
            break;
        }
        int waited = 0;
        do {
            watch(p, ROUND_SECONDS);
            waited += ROUND_SECONDS;
        } while (!gathered(p.seen.gather_percent) && waited < traits.patience_seconds && !level_ended());
    }
    const play_result r = end_level(level_number);
    if (seen) {
        if (!r.won)
            remember_left_behind(p);
        *seen = p.seen;
    }
    return r;
}

play_result play_careless(int level_number, long seed, const player_traits &traits)
{
    static player p;
    p = player{};
    begin_level(level_number, nullptr, seed, traits.pace);
    p.map = seen_map();
    p.field_count = find_trap_fields(p.map, p.fields, TRAP_FIELDS_MAX);
    int32_t ex = -1, ey = -1;
    if (nearest_exit(beacon_x, beacon_y, ex, ey)) {
        // The field the straight way from the flock to the exit passes closest to, if it is close.
        const pixel exit = {int(ex) / CELLS, int(ey) / CELLS};
        int wall = -1, wall_distance = TRAP_SEEN + 1;
        pixel wall_near = exit;
        for (int f = 0; f < p.field_count; f++) {
            pixel at = {p.map.start_col, p.map.start_row};
            for (;;) {
                const int d = distance_to_field(p.fields[f], at);
                if (d < wall_distance)
                    wall = f, wall_distance = d, wall_near = at;
                if (at.c == exit.c && at.r == exit.r)
                    break;
                at.c += sign(exit.c - at.c);
                at.r += sign(exit.r - at.r);
            }
        }
        if (wall >= 0)
            wall_one_side(p, wall, wall_near);
        act(action(PLAN_BEACON, int(ex), int(ey)));
    }
    while (!level_ended())  // and watches to the end, whatever happens
        play_action(action(PLAN_WAIT, 0, 0, 0, 0, ROUND_SECONDS));
    return end_level(level_number);
}

int attempts_to_win(int level_number, long seed, int attempts, bool learning, const player_traits &traits,
                    play_result *last)
{
    attempt_memory memory = first_attempt();
    for (int k = 1; k <= attempts; k++) {
        attempt_memory seen;
        // Each attempt is a new game: its own draws, its own wobble of the hand.
        const long attempt_seed = seed + 1000003L * (k - 1);
        std::srand(unsigned(attempt_seed));
        const play_result result = play_newcomer(level_number, attempt_seed, &memory, &seen, traits);
        if (last)
            *last = result;
        if (result.won)
            return k;
        if (learning)
            memory = seen;
    }
    return 0;
}
