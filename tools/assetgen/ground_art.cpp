// Ground pictures: grass, the four water frames and the trap, all textured in map
// coordinates that repeat with the 4x4 block so that neighbouring blocks meet seamlessly.
#include "shade.h"
#include "tile_paint.h"

#include <algorithm>
#include <cmath>

namespace {

// Brightness of a ground pixel from its height field, sampled at the neighbouring pixels.
// One screen pixel down is two units towards the viewer on the ground.
template <class F> float ground_light(F height, int px, int py, float bump)
{
    float mx, my, ax, ay, bx, by;
    pixel_to_map(px, py, BLOCK_ANCHOR_X, mx, my);
    pixel_to_map(px + 1, py, BLOCK_ANCHOR_X, ax, ay);
    pixel_to_map(px, py + 1, BLOCK_ANCHOR_X, bx, by);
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
            paint(BLOCK_ANCHOR_X + (x + y) * 16, TILE_FRAME_CENTRE + (y - x) * 8);
        }
}

void put(image &img, int px, int py, rgba c)
{
    if (in_diamond(px, py, BLOCK_ANCHOR_X, BLOCK_CELLS))
        img.at(px, py) = c;
}

float grass_height(float mx, float my) { return tiled_fbm(mx * 2, my * 2, 8, 4, 11); }

rgba grass_colour(int px, int py)
{
    float mx, my;
    pixel_to_map(px, py, BLOCK_ANCHOR_X, mx, my);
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

}  // namespace

void paint_grass(image &img)
{
    for_each_block_pixel(img, [&](int x, int y, float, float) { img.at(x, y) = grass_colour(x, y); });
    for (uint32_t i = 0; i < 40; i++)
        grass_tuft(img, hash01(i, 0, 41) * 4, hash01(i, 1, 41) * 4, i);
    for (uint32_t i = 0; i < 5; i++)
        flower(img, hash01(i, 0, 42) * 4, hash01(i, 1, 42) * 4, i);
}
namespace {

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

}  // namespace

void paint_water(image &img, int frame)
{
    for_each_block_pixel(img, [&](int x, int y, float mx, float my) {
        const float e = 0.02f;
        const float h = water_height(mx, my, frame);
        const float gx = (water_height(mx + e, my, frame) - h) / e;
        const float gy = (water_height(mx, my + e, frame) - h) / e;
        // Map axes on the ground: x runs right and away, y right and towards the viewer.
        const vec3 n = normalize({-(gx + gy) * 0.06f, 1, -(gx - gy) * 0.06f});
        const vec3 half = normalize(light_dir() + vec3{0, 1, -1});
        const float specular = std::pow(std::max(0.0f, dot(n, half)), 24.0f);
        const float depth = tiled_fbm(mx, my, 4, 2, 51);
        rgba c = mix(rgb(0.08f, 0.25f, 0.45f), rgb(0.14f, 0.42f, 0.60f), depth);
        c = scale(c, 0.8f + 0.45f * std::max(0.0f, dot(n, light_dir())));
        c = mix(c, rgb(0.85f, 0.95f, 1.0f), std::min(1.0f, specular * 0.5f));
        img.at(x, y) = c;
    });
}
namespace {

// A dark pit in the grass with iron spikes standing in it.
constexpr float PIT_R = 1.35f, RIM_R = 1.55f;  // in cells, round the block's centre
constexpr int PIT_WALL = 12;                   // pixels of the far inner wall in view

bool in_pit(int x, int y)
{
    float mx, my;
    pixel_to_map(x, y, BLOCK_ANCHOR_X, mx, my);
    return std::hypot(mx - 2, my - 2) < PIT_R;
}

void paint_pit(image &img)
{
    for_each_block_pixel(img, [&](int x, int y, float mx, float my) {
        const float r = std::hypot(mx - 2, my - 2);
        if (r >= RIM_R)
            return;
        if (r >= PIT_R) {
            // Trodden earth round the edge, lighter towards the light.
            const float lit = 0.85f + 0.3f * clamp01(0.5f + ((mx - 2) - (my - 2)) * 0.3f);
            img.at(x, y) = scale(mix(rgb(0.42f, 0.30f, 0.18f), rgb(0.30f, 0.20f, 0.12f), hash01(x, y, 81)), lit);
            return;
        }
        // The far wall shows below the far rim, as deep as the pit; its earth darkens
        // with depth. Everything else is the black floor.
        int depth = PIT_WALL + 1;
        for (int k = 1; k <= PIT_WALL && depth > PIT_WALL; k++)
            if (!in_pit(x, y - k))
                depth = k;
        if (depth > PIT_WALL) {
            img.at(x, y) = rgb(0.04f, 0.03f, 0.03f);
            return;
        }
        const float t = depth / float(PIT_WALL);
        rgba c = mix(rgb(0.46f, 0.33f, 0.20f), rgb(0.06f, 0.04f, 0.03f), std::pow(t, 0.7f));
        if (depth % 4 == 0)
            c = scale(c, 0.8f);  // layers of soil
        img.at(x, y) = c;
    });
}

// An iron spike standing on the pit floor at map point (mx, my): lit on its left, dark on
// its right, its point stained.
void paint_spike(image &img, float mx, float my)
{
    const float sx = BLOCK_ANCHOR_X + (mx + my) * 16, sy = TILE_FRAME_CENTRE + (my - mx) * 8 + 4;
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

}  // namespace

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
