// The tile pictures: grass, four water frames, block, exit, trap, beacon and barrier.
#include "assetgen.h"
#include "shade.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int BLOCK_LEFT = 64;  // left corner of a 4x4 block's diamond in the picture
constexpr int CELL_LEFT = 112;  // left corner of a single cell's diamond
constexpr int BLOCK_CELLS = 4;
constexpr float PI = 3.14159265f;

// Brightness of a ground pixel from its height field, sampled at the neighbouring pixels.
// One screen pixel down is two units towards the viewer on the ground.
template <class F> float ground_light(F height, int px, int py, float bump)
{
    float mx, my, ax, ay, bx, by;
    pixel_to_map(px, py, BLOCK_LEFT, mx, my);
    pixel_to_map(px + 1, py, BLOCK_LEFT, ax, ay);
    pixel_to_map(px, py + 1, BLOCK_LEFT, bx, by);
    const float h = height(mx, my);
    const float dx = (height(ax, ay) - h) * bump, dz = -(height(bx, by) - h) * bump / 2;
    const vec3 n = normalize({-dx, 1, -dz});
    return 0.55f + 0.6f * std::max(0.0f, dot(n, light_dir()));
}

// Calls paint(sx, sy) with the picture position of map point (mx, my) of the block and of its
// copies one block away, so details cut by the diamond's edge continue on the neighbour.
template <class F> void for_each_copy(float mx, float my, F paint)
{
    for (int i = -1; i <= 1; i++)
        for (int j = -1; j <= 1; j++) {
            const float x = mx + i * BLOCK_CELLS, y = my + j * BLOCK_CELLS;
            paint(BLOCK_LEFT + (x + y) * 16, PIC_CENTRE + (y - x) * 8);
        }
}

void put(image &img, int px, int py, rgba c)
{
    if (in_diamond(px, py, BLOCK_LEFT, BLOCK_CELLS))
        img.at(px, py) = c;
}

float grass_height(float mx, float my) { return tiled_fbm(mx * 2, my * 2, 8, 4, 11); }

rgba grass_colour(int px, int py)
{
    float mx, my;
    pixel_to_map(px, py, BLOCK_LEFT, mx, my);
    const float n = tiled_fbm(mx * 1.5f, my * 1.5f, 6, 3, 3);
    const float dry = smoothstep(0.55f, 0.75f, tiled_fbm(mx, my, 4, 2, 7));
    const float fine = hash01(uint32_t(px), uint32_t(py), 5);
    rgba c = mix(rgb(0.20f, 0.42f, 0.14f), rgb(0.36f, 0.58f, 0.20f), n);
    c = mix(c, rgb(0.46f, 0.54f, 0.24f), dry * 0.4f);
    c = scale(c, 0.92f + 0.16f * fine);
    return scale(c, ground_light(grass_height, px, py, 14));
}

// Blades of grass standing up from map point (mx, my): short strokes, dark at the root.
void grass_tuft(image &img, float mx, float my, uint32_t id)
{
    const int blades = 3 + int(hash01(id, 1, 21) * 3);
    for_each_copy(mx, my, [&](float sx, float sy) {
        for (int b = 0; b < blades; b++) {
            const float lean = (hash01(id, b, 22) - 0.5f) * 4;
            const int len = 3 + int(hash01(id, b, 23) * 3);
            const float bx = sx + (b - blades / 2.0f) * 1.2f;
            for (int k = 0; k < len; k++) {
                const float t = k / float(len);
                const rgba c = mix(rgb(0.12f, 0.30f, 0.08f), rgb(0.55f, 0.78f, 0.30f), t);
                put(img, int(std::floor(bx + lean * t)), int(std::floor(sy)) - k, c);
            }
        }
    });
}

void flower(image &img, float mx, float my, uint32_t id)
{
    static const rgba petals[] = {rgb(0.97f, 0.97f, 0.92f), rgb(0.98f, 0.85f, 0.25f),
                                  rgb(0.92f, 0.55f, 0.75f), rgb(0.65f, 0.62f, 0.98f)};
    const rgba p = petals[int(hash01(id, 0, 31) * 4) & 3];
    for_each_copy(mx, my, [&](float sx, float sy) {
        const int x = int(sx), y = int(sy);
        put(img, x, y - 2, rgb(0.14f, 0.34f, 0.10f));
        put(img, x - 1, y - 3, p);
        put(img, x + 1, y - 3, scale(p, 0.8f));
        put(img, x, y - 4, p);
        put(img, x, y - 3, rgb(0.95f, 0.75f, 0.15f));
    });
}

void paint_grass(image &img)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++)
            if (in_diamond(x, y, BLOCK_LEFT, BLOCK_CELLS))
                img.at(x, y) = grass_colour(x, y);
    for (uint32_t i = 0; i < 40; i++)
        grass_tuft(img, hash01(i, 0, 41) * 4, hash01(i, 1, 41) * 4, i);
    for (uint32_t i = 0; i < 5; i++)
        flower(img, hash01(i, 0, 42) * 4, hash01(i, 1, 42) * 4, i);
}

// Ripples as a sum of waves whose wave numbers fit the 4-cell block and whose speeds are whole
// cycles per 16 ticks, so the water tiles with itself and loops over its four frames.
float water_height(float mx, float my, int frame)
{
    struct wave { int kx, ky, speed; float amp, phase; };
    static const wave waves[] = {
        {1, 2, 1, 0.7f, 0.3f},   {-2, 1, 1, 0.6f, 1.9f},  {3, -1, -1, 0.5f, 4.0f}, {2, 3, 1, 0.4f, 2.2f},
        {-3, -2, 1, 0.35f, 5.1f}, {5, 1, -2, 0.25f, 0.7f}, {-1, 5, 2, 0.25f, 3.3f}, {4, -4, -1, 0.2f, 1.1f},
        {6, 3, 2, 0.15f, 2.8f},  {-5, 4, -2, 0.15f, 4.6f},
    };
    const float t = frame / 4.0f;
    float h = 0;
    for (const wave &w : waves)
        h += w.amp * std::sin(2 * PI * ((w.kx * mx + w.ky * my) / BLOCK_CELLS + w.speed * t) + w.phase);
    return h;
}

void paint_water(image &img, int frame)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            if (!in_diamond(x, y, BLOCK_LEFT, BLOCK_CELLS))
                continue;
            float mx, my;
            pixel_to_map(x, y, BLOCK_LEFT, mx, my);
            const float e = 0.02f;
            const float h = water_height(mx, my, frame);
            const float gx = (water_height(mx + e, my, frame) - h) / e;
            const float gy = (water_height(mx, my + e, frame) - h) / e;
            // Map axes on the ground: x runs right and away, y right and towards the viewer.
            const vec3 n = normalize({-(gx + gy) * 0.06f, 1, -(gx - gy) * 0.06f});
            const vec3 half = normalize(light_dir() + vec3{0, 1, -1});
            const float spec = std::pow(std::max(0.0f, dot(n, half)), 24.0f);
            const float depth = tiled_fbm(mx, my, 4, 2, 51);
            rgba c = mix(rgb(0.08f, 0.25f, 0.45f), rgb(0.14f, 0.42f, 0.60f), depth);
            c = scale(c, 0.8f + 0.45f * std::max(0.0f, dot(n, light_dir())));
            c = mix(c, rgb(0.85f, 0.95f, 1.0f), std::min(1.0f, spec * 0.5f));
            img.at(x, y) = c;
        }
}

// A solid stone block: its top face raised by H over the diamond, two lit sides below it.
constexpr int BLOCK_H = 52;

// Ashlar in face coordinates (pixels): rows `course` high, stones twice as long, joints
// staggered. Everything repeats after `repeat` courses (even), so faces whose length is that
// many courses continue seamlessly into the next block's.
rgba stone(float u, float v, float course, int repeat, uint32_t seed)
{
    const int row = int(std::floor(v / course));
    const float su = u + (row & 1) * course;
    const int col = int(std::floor(su / (course * 2)));
    const float fu = su - col * course * 2, fv = v - row * course;
    const float joint = std::min({fu, course * 2 - fu, fv, course - fv});
    const float tone = hash01(uint32_t(row + 50), uint32_t(col + 50), seed);
    const float grain = tiled_fbm(u / course * 3, v / course * 3, repeat * 3, 3, seed + 1);
    rgba c = mix(rgb(0.50f, 0.48f, 0.44f), rgb(0.66f, 0.63f, 0.57f), tone);
    c = scale(c, 0.8f + 0.35f * grain);
    if (joint < 0.9f)
        c = scale(c, 0.55f);
    else if (joint < 1.8f && (fu < 1.8f || fv < 1.8f))
        c = scale(c, 1.12f);  // the lit lip of each stone
    return c;
}

void paint_block(image &img)
{
    const vec3 l = light_dir();
    const float top_light = 0.45f + 0.75f * l.y;
    const float left_light = 0.45f + 0.75f * std::max(0.0f, dot(normalize({-1, 0, -1}), l));
    const float right_light = 0.45f + 0.75f * std::max(0.0f, dot(normalize({1, 0, -1}), l));
    for (int x = BLOCK_LEFT; x < BLOCK_LEFT + 128; x++) {
        const int a = x - BLOCK_LEFT, m = diamond_half(a, BLOCK_CELLS);
        for (int y = PIC_CENTRE - BLOCK_H - m; y <= PIC_CENTRE + m; y++) {
            rgba c;
            if (y <= PIC_CENTRE - BLOCK_H + m) {
                float mx, my;
                pixel_to_map(x, y + BLOCK_H, BLOCK_LEFT, mx, my);
                c = scale(stone(mx * 9, my * 9, 9, 4, 61), top_light);
                const float moss = smoothstep(0.62f, 0.72f, tiled_fbm(mx, my, 4, 3, 62));
                c = mix(c, scale(rgb(0.30f, 0.45f, 0.18f), top_light), moss * 0.8f);
                if (y <= PIC_CENTRE - BLOCK_H - m + 1 || y >= PIC_CENTRE - BLOCK_H + m - 1)
                    c = scale(c, y < PIC_CENTRE - BLOCK_H ? 1.05f : 1.25f);  // worn, lit rim
            } else {
                const bool left = a < 64;
                const float u = left ? a : a - 64, v = PIC_CENTRE + m - y;
                c = scale(stone(u * 1.125f, v, 9, 8, left ? 63 : 64), left ? left_light : right_light);
                c = scale(c, 0.75f + 0.25f * smoothstep(0, 10, v));  // shade where it meets the ground
                if (a == 64)  // the lit corner; on the right face only, so walls of blocks show no seam
                    c = scale(c, 1.15f);
            }
            img.at(x, y) = c;
        }
    }
}

// Stone flags lit warm by an archway standing in the middle, its opening full of light: the
// way out.
constexpr int ARCH_BASE = PIC_CENTRE + 3, ARCH_SPRING = PIC_CENTRE - 30;  // rows
constexpr float ARCH_OUTER = 27, ARCH_INNER = 18;
constexpr int ARCH_DEPTH = 4;  // pixels of the arch's top seen behind its face

// Distance measure of pixel (x, y) from the arch's axis: inside the opening below `r` when
// the result is below r. Beneath the spring line the sides are straight.
float arch_radius(int x, int y)
{
    const float dx = x + 0.5f - PIC_CENTRE, dy = y + 0.5f - ARCH_SPRING;
    if (y > ARCH_BASE)
        return 1e9f;
    return dy > 0 ? std::fabs(dx) : std::hypot(dx, dy * 1.15f);
}

void paint_exit_floor(image &img)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            if (!in_diamond(x, y, BLOCK_LEFT, BLOCK_CELLS))
                continue;
            float mx, my;
            pixel_to_map(x, y, BLOCK_LEFT, mx, my);
            const float r = std::hypot(mx - 2, my - 2);
            rgba c = scale(stone(mx * 12, my * 12, 12, 4, 71), 0.9f);
            // Light pours out of the arch towards the viewer, strongest at its threshold.
            const float ahead = std::max(0.0f, (my - mx) * 0.5f + 0.3f);
            const float pool = std::exp(-(r * r) / 1.6f) * (0.45f + 0.55f * smoothstep(0, 0.8f, ahead));
            c = mix(c, rgb(1.0f, 0.78f, 0.38f), clamp01(pool) * 0.75f);
            img.at(x, y) = c;
        }
}

void paint_arch(image &img)
{
    const vec3 l = light_dir();
    for (int y = ARCH_SPRING - 40 - ARCH_DEPTH; y <= ARCH_BASE; y++)
        for (int x = PIC_CENTRE - 40; x <= PIC_CENTRE + 40; x++) {
            const float r = arch_radius(x, y);
            if (r >= ARCH_OUTER) {
                // The arch is a few pixels deep: seen from above, its crown and the tops of
                // its jambs show behind the front face.
                for (int k = 1; k <= ARCH_DEPTH; k++)
                    if (arch_radius(x, y + k) < ARCH_OUTER && y + k <= ARCH_BASE - ARCH_DEPTH) {
                        rgba c = scale(stone(float(x), float(y) * 2, 40, 2, 73), 0.95f + 0.1f * (k == ARCH_DEPTH));
                        img.at(x, y) = k == 1 ? scale(c, 0.75f) : c;
                        break;
                    }
                continue;
            }
            if (r < ARCH_INNER) {
                // The opening: white-hot at its heart, golden towards the stones.
                const float dx = x + 0.5f - PIC_CENTRE, dy = y + 0.5f - (ARCH_SPRING + 12);
                const float d = std::hypot(dx / ARCH_INNER, dy / 28.0f);
                const float shimmer = 0.5f + 0.5f * std::sin(std::atan2(dy, dx) * 7 + d * 10);
                rgba c = mix(rgb(1.0f, 0.99f, 0.85f), rgb(1.0f, 0.62f, 0.15f), smoothstep(0.1f, 1.1f, d));
                img.at(x, y) = mix(c, rgb(1.0f, 0.86f, 0.5f), shimmer * 0.25f * smoothstep(0.3f, 1.0f, d));
                continue;
            }
            // Stone ring: shaded as a rounded moulding across its width, lit from the top-left.
            const float across = (r - ARCH_INNER) / (ARCH_OUTER - ARCH_INNER) * 2 - 1;
            const float dx = x + 0.5f - PIC_CENTRE, dy = y + 0.5f - ARCH_SPRING;
            vec3 out = dy > 0 ? vec3{dx > 0 ? 1.0f : -1.0f, 0, 0} : normalize({dx, -dy, 0});
            const vec3 n = normalize(out * across + vec3{0, 0, -1.4f});
            const float lit = 0.45f + 0.75f * std::max(0.0f, dot(n, l));
            // Joints: courses on the jambs, wedge stones around the curve.
            const float ang = std::atan2(-dy, dx);
            const bool joint = dy > 0 ? int(y - ARCH_SPRING) % 8 == 0
                                      : std::fabs(std::fmod(ang + 2 * PI, PI / 7) - PI / 14) > PI / 14 - 0.035f;
            rgba c = scale(stone(float(x), float(y), 40, 2, 72), lit);
            c = mix(c, rgb(1.0f, 0.7f, 0.3f), 0.25f * smoothstep(0.2f, -1.0f, across));  // glow on the inner lip
            if (joint)
                c = scale(c, 0.6f);
            if (std::fabs(across) > 0.82f)
                c = scale(c, 0.55f);  // a dark edge keeps the ring apart from the flags behind it
            img.at(x, y) = c;
        }
}

void paint_exit(image &img)
{
    paint_exit_floor(img);
    paint_arch(img);
}

// A dark pit in the grass with iron spikes standing in it.
constexpr float PIT_R = 1.35f, RIM_R = 1.55f;  // in cells, round the block's centre
constexpr int PIT_WALL = 12;                   // pixels of the far inner wall in view

bool in_pit(int x, int y)
{
    float mx, my;
    pixel_to_map(x, y, BLOCK_LEFT, mx, my);
    return std::hypot(mx - 2, my - 2) < PIT_R;
}

void paint_pit(image &img)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            if (!in_diamond(x, y, BLOCK_LEFT, BLOCK_CELLS))
                continue;
            float mx, my;
            pixel_to_map(x, y, BLOCK_LEFT, mx, my);
            const float r = std::hypot(mx - 2, my - 2);
            if (r >= RIM_R)
                continue;
            if (r >= PIT_R) {
                // Trodden earth round the edge, lighter towards the light.
                const float lit = 0.85f + 0.3f * clamp01(0.5f + ((mx - 2) - (my - 2)) * 0.3f);
                img.at(x, y) = scale(mix(rgb(0.42f, 0.30f, 0.18f), rgb(0.30f, 0.20f, 0.12f), hash01(x, y, 81)), lit);
                continue;
            }
            // The far wall shows below the far rim, as deep as the pit; its earth darkens
            // with depth. Everything else is the black floor.
            int depth = PIT_WALL + 1;
            for (int k = 1; k <= PIT_WALL && depth > PIT_WALL; k++)
                if (!in_pit(x, y - k))
                    depth = k;
            if (depth > PIT_WALL) {
                img.at(x, y) = rgb(0.04f, 0.03f, 0.03f);
                continue;
            }
            const float t = depth / float(PIT_WALL);
            rgba c = mix(rgb(0.46f, 0.33f, 0.20f), rgb(0.06f, 0.04f, 0.03f), std::pow(t, 0.7f));
            if (depth % 4 == 0)
                c = scale(c, 0.8f);  // layers of soil
            img.at(x, y) = c;
        }
}

// An iron spike standing on the pit floor at map point (mx, my): lit on its left, dark on
// its right, its point stained.
void paint_spike(image &img, float mx, float my)
{
    const float sx = BLOCK_LEFT + (mx + my) * 16, sy = PIC_CENTRE + (my - mx) * 8 + 4;
    const int height = 13;
    const float base = 2.6f;
    for (int k = 0; k < height; k++) {
        const float w = base * (1 - k / float(height));
        for (int dx = -3; dx <= 3; dx++) {
            const float d = dx + 0.5f - (sx - std::floor(sx));
            if (std::fabs(d) > w + 0.3f)
                continue;
            const float across = clamp01((d + w) / (2 * w + 0.01f));  // 0 left edge, 1 right
            float shade = 1.0f - 0.65f * across;
            if (across > 0.2f && across < 0.4f)
                shade = 1.25f;  // the glint along the lit side
            rgba c = scale(rgb(0.62f, 0.65f, 0.70f), shade);
            if (k >= height - 3)
                c = mix(c, rgb(0.55f, 0.06f, 0.05f), 0.7f);
            put(img, int(std::floor(sx)) + dx, int(std::floor(sy)) - k, c);
        }
    }
}

void paint_trap(image &img)
{
    paint_grass(img);
    paint_pit(img);
    // Spikes from back to front, so nearer ones cover farther ones.
    struct spike { float mx, my; };
    spike spikes[13];
    for (uint32_t i = 0; i < 13; i++) {
        const float a = hash01(i, 0, 82) * 2 * PI, r = std::sqrt(hash01(i, 1, 82)) * 0.95f;
        spikes[i] = {2 + r * std::cos(a), 2 + r * std::sin(a)};
    }
    std::sort(spikes, spikes + 13, [](spike p, spike q) { return p.my - p.mx < q.my - q.mx; });
    for (const spike &k : spikes)
        paint_spike(img, k.mx, k.my);
}

// A prism on the single cell's diamond, `h` pixels high, painted by `face` (0 top, 1 left,
// 2 right) with the face coordinates u (along it) and v (up from its foot).
template <class F> void paint_cell_prism(image &img, int h, F face)
{
    for (int x = CELL_LEFT; x < CELL_LEFT + 32; x++) {
        const int a = x - CELL_LEFT, m = diamond_half(a, 1);
        for (int y = PIC_CENTRE - h - m; y <= PIC_CENTRE + m; y++) {
            if (y <= PIC_CENTRE - h + m)
                img.at(x, y) = face(0, x, y + h);
            else
                img.at(x, y) = face(a < 16 ? 1 : 2, a < 16 ? a : a - 16, PIC_CENTRE + m - y);
        }
    }
}

// A hedge piece filling its cell: joined with its neighbours it reads as a green wall. The
// leaves are sampled per cell (top) and per cell edge (sides), so pieces in a row continue.
constexpr int HEDGE_H = 11;

void paint_barrier(image &img)
{
    const vec3 l = light_dir();
    const float lights[3] = {0.55f + 0.75f * l.y,
                             0.45f + 0.75f * std::max(0.0f, dot(normalize({-1, 0, -1}), l)),
                             0.40f + 0.75f * std::max(0.0f, dot(normalize({1, 0, -1}), l))};
    paint_cell_prism(img, HEDGE_H, [&](int f, int u, int v) {
        float leaf, edge = 1;
        if (f == 0) {
            float mx, my;
            pixel_to_map(u, v, CELL_LEFT, mx, my);
            leaf = tiled_fbm(mx * 4, my * 4, 4, 3, 91);
            // The top's rim, where it bends over into the sides, catches the most light.
            const float rim = std::min({mx, my, 1 - mx, 1 - my});
            edge = 1.0f + 0.25f * smoothstep(0.12f, 0.0f, rim);
        } else {
            leaf = tiled_fbm(u / 4.0f, v / 3.0f, 4, 3, 92 + f);
            edge = 0.7f + 0.3f * smoothstep(0, 5, float(v));  // darker in under the leaves
        }
        const float speck = hash01(uint32_t(u * 7 + f), uint32_t(v), 93);
        rgba c = leaf < 0.5f ? mix(rgb(0.07f, 0.22f, 0.07f), rgb(0.22f, 0.48f, 0.15f), leaf * 2)
                             : mix(rgb(0.22f, 0.48f, 0.15f), rgb(0.45f, 0.70f, 0.24f), leaf * 2 - 1);
        if (speck > 0.88f)
            c = mix(c, rgb(0.60f, 0.82f, 0.32f), 0.7f);  // leaves catching the light
        else if (speck < 0.08f)
            c = scale(c, 0.55f);  // gaps between leaves
        return scale(c, lights[f] * edge);
    });
}

// A lantern on a pole over a glowing patch of ground, with a red pennant: bright on any ground.
constexpr int POLE_TOP = PIC_CENTRE - 34;

void paint_beacon(image &img)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            if (!in_diamond(x, y, CELL_LEFT, 1))
                continue;
            float mx, my;
            pixel_to_map(x, y, CELL_LEFT, mx, my);
            const float r = std::hypot(mx - 0.5f, my - 0.5f) * 2;
            rgba c = mix(rgb(1.0f, 0.97f, 0.70f), rgb(0.98f, 0.58f, 0.12f), smoothstep(0.1f, 1.1f, r));
            img.at(x, y) = r > 0.85f && r < 1.0f ? scale(c, 0.8f) : c;  // a ring where the light fades
        }
    // Halo round the lantern: a sparse dither of pale light, which the mask lets through.
    const float lx = PIC_CENTRE, ly = POLE_TOP - 8;
    for (int y = int(ly) - 14; y <= int(ly) + 14; y++)
        for (int x = int(lx) - 14; x <= int(lx) + 14; x++) {
            const float r = std::hypot(x + 0.5f - lx, (y + 0.5f - ly) * 1.1f);
            if (r < 13 && ((x + y) & 1) == 0 && hash01(x, y, 95) < 1.2f - r / 13)
                img.at(x, y) = mix(rgb(1.0f, 0.95f, 0.6f), rgb(1.0f, 0.75f, 0.3f), r / 13);
        }
    // The pole, round and lit from the left, on a small stone foot.
    for (int y = POLE_TOP; y <= PIC_CENTRE; y++) {
        img.at(127, y) = rgb(0.55f, 0.38f, 0.20f);
        img.at(128, y) = rgb(0.38f, 0.25f, 0.13f);
        img.at(129, y) = rgb(0.22f, 0.14f, 0.08f);
    }
    for (int x = 125; x <= 131; x++)
        for (int y = PIC_CENTRE - 1; y <= PIC_CENTRE + 1; y++)
            img.at(x, y) = scale(rgb(0.55f, 0.52f, 0.48f), 1.15f - (x - 125) * 0.08f - (y - PIC_CENTRE + 1) * 0.1f);
    // A red pennant, waving: it shows even where the glow sits on a golden exit.
    for (int k = 0; k < 12; k++) {
        const int wave = int(std::lround(std::sin(k * 0.6f) * 1.2f));
        const int half = 4 - k / 3;
        for (int d = -half; d <= half; d++)
            img.at(130 + k, POLE_TOP + 6 + wave + d) =
                scale(rgb(0.88f, 0.12f, 0.10f), d < 0 ? 1.05f : 0.8f - 0.04f * (k & 3));
    }
    // The lantern on top: a dark frame with a roof, bright panes divided by a bar.
    for (int y = POLE_TOP - 14; y <= POLE_TOP - 1; y++)
        for (int x = 123; x <= 133; x++) {
            const bool frame = x == 123 || x == 133 || y == POLE_TOP - 14 || y == POLE_TOP - 1 || x == 128;
            const float glow = 1 - std::hypot(x - 128.0f, y - (POLE_TOP - 7.5f)) / 8;
            img.at(x, y) = frame ? rgb(0.20f, 0.14f, 0.10f)
                                 : mix(rgb(1.0f, 0.72f, 0.22f), rgb(1.0f, 1.0f, 0.88f), clamp01(glow * 1.4f));
        }
    for (int k = 1; k <= 4; k++)
        for (int x = 123 + k; x <= 133 - k; x++)
            img.at(x, POLE_TOP - 14 - k) = scale(rgb(0.30f, 0.22f, 0.14f), x < 128 ? 1.3f : 0.9f);
}

void save(const std::string &dir, const char *name, const image &img) { save_tga(dir + "/" + name, img); }

}  // namespace

void make_tiles(const std::string &dir)
{
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_grass(img);
        save(dir, "grass.tga", img);
    }
    for (int f = 0; f < 4; f++) {
        image img(PIC_SIZE, PIC_SIZE);
        paint_water(img, f);
        const std::string name = "water" + std::to_string(f + 1) + ".tga";
        save(dir, name.c_str(), img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_block(img);
        save(dir, "block.tga", img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_exit(img);
        save(dir, "exit.tga", img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_beacon(img);
        save(dir, "beacon.tga", img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_barrier(img);
        save(dir, "barrier.tga", img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_trap(img);
        save(dir, "trap.tga", img);
    }
}
