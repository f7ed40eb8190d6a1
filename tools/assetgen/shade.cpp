// Vector maths, periodic noise and diamond geometry for the art makers.
#include "shade.h"

#include <algorithm>
#include <cmath>

// Supplies the arithmetic the tile painters share: shading from one fixed light, noise that wraps,
// and conversion between picture pixels and map cells. The functions keep no state, so the order
// of calls doesn't matter. The diamond functions agree on one layout, 32 pixels wide and 16 high
// per cell, and have to change together.
float length(vec3 a) { return std::sqrt(dot(a, a)); }

vec3 normalize(vec3 a)
{
    const float l = length(a);
    // A zero vector comes back unchanged instead of dividing by zero.
    return l > 0 ? a * (1 / l) : a;
}

vec3 light_dir() { return normalize({-0.55f, 0.75f, -0.35f}); }

// Surfaces turned away from the light keep just the ambient part. The result can pass 1: UP with
// ambient 0.45 gives about 1.02.
float face_light(vec3 normal, float ambient) { return ambient + 0.75f * std::max(0.0f, dot(normalize(normal), light_dir())); }

static uint32_t hash3(uint32_t a, uint32_t b, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B1u ^ a * 0x85EBCA77u ^ b * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float hash01(uint32_t a, uint32_t b, uint32_t seed) { return (hash3(a, b, seed) & 0xFFFFFF) / float(0x1000000); }

float tiled_noise(float u, float v, int period, uint32_t seed)
{
    const float fu = std::floor(u), fv = std::floor(v);
    const float tu = u - fu, tv = v - fv;
    const int iu = int(fu), iv = int(fv);
    auto corner = [&](int du, int dv) {
        // The second % brings negative cells into range: with period 4, cell -1 becomes 3, and the
        // corner after cell 3 is cell 0.
        const uint32_t cu = uint32_t(((iu + du) % period + period) % period);
        const uint32_t cv = uint32_t(((iv + dv) % period + period) % period);
        return hash01(cu, cv, seed);
    };
    const float su = tu * tu * (3 - 2 * tu), sv = tv * tv * (3 - 2 * tv);
    const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * su;
    const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * su;
    return top + (bottom - top) * sv;
}

float tiled_fbm(float u, float v, int period, int octaves, uint32_t seed)
{
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; o++) {
        sum += amp * tiled_noise(u, v, period, seed + o * 101u);
        weight += amp;
        amp *= 0.5f;
        // The period doubles with the coordinates, so each octave still repeats after the caller's
        // original period.
        u *= 2, v *= 2, period *= 2;
    }
    return sum / weight;
}

void pixel_to_map(int px, int py, int left_x, float &mx, float &my)
{
    // The inverse of sx = (x + y) * 16, sy = (y - x) * 8, at the pixel's centre.
    const float sx = px - left_x + 0.5f, sy = py - TILE_FRAME_CENTRE + 0.5f;
    // For px 64 right of left_x on the centre row, this gives about (1.98, 2.05), the middle of a
    // 4-cell block.
    mx = (sx / 2 - sy) / 16;
    my = (sx / 2 + sy) / 16;
}

bool in_diamond(int px, int py, int left_x, int cells)
{
    // The same floor division the game uses to find the cell under a plane point.
    const int sx = px - left_x, sy = py - TILE_FRAME_CENTRE;
    // The shifts round down, so a pixel just outside yields -1 and is rejected; dividing would
    // round it to cell 0.
    const int x = ((sx >> 1) - sy) >> 4, y = ((sx >> 1) + sy) >> 4;
    return x >= 0 && y >= 0 && x < cells && y < cells;
}

// For 4 cells, a runs 0..127 and the half height climbs from 0 to 31 and back, one row per two
// columns. Outside it is -1, which leaves a loop from centre - m to centre + m empty, whereas 0
// still gives one row.
int diamond_half(int a, int cells)
{
    const int last = cells * 16 - 1;
    if (a < 0 || a > 2 * cells * 16 - 1)
        return -1;
    return std::min(a >> 1, last - (a >> 1));
}

rgba mix(rgba a, rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

rgba scale(rgba c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
rgba rgb(float r, float g, float b) { return {r, g, b, 1}; }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float smoothstep(float e0, float e1, float v)
{
    // e0 may exceed e1 for a falling ramp, but they must differ.
    const float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
