// Coverage masks, supersampled shapes, outline growth and blur for the painted pictures.
#include "paint.h"

#include <algorithm>
#include <cmath>

// Shapes become coverage masks, and masks become pixels. The shape functions sample an inside test
// over a clipped box and add the hits to a mask; dilate and blur each return a new mask of the
// same size, leaving the input as it was; paint then blends one colour through the result. The
// noise functions stand apart from the masks and build on random01, which depends on nothing but
// its arguments, so the same seed gives the same picture on each run.
float random01(uint32_t a, uint32_t b, uint32_t seed)
{
    uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / float(0x1000000);
}

float noise1(float x, uint32_t seed)
{
    // floor and the signed cast keep the lattice continuous through negative x, where converting a
    // negative float straight to unsigned would be undefined.
    const float f = std::floor(x), t = x - f;
    const float a = random01(uint32_t(int32_t(f)), 0, seed), b = random01(uint32_t(int32_t(f) + 1), 0, seed);
    return a + (b - a) * t * t * (3 - 2 * t);
}

float fbm1(float x, int octaves, uint32_t seed)
{
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; o++, amp *= 0.5f, x *= 2) {
        sum += amp * noise1(x, seed + uint32_t(o) * 7919u);
        weight += amp;
    }
    return sum / weight;
}

float noise2(float x, float y, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y), tx = x - fx, ty = y - fy;
    const uint32_t ix = uint32_t(int32_t(fx)), iy = uint32_t(int32_t(fy));
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = random01(ix, iy, seed), b = random01(ix + 1, iy, seed);
    const float c = random01(ix, iy + 1, seed), d = random01(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float fbm2(float x, float y, int octaves, uint32_t seed)
{
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; o++, amp *= 0.5f, x *= 2, y *= 2) {
        sum += amp * noise2(x, y, seed + uint32_t(o) * 7919u);
        weight += amp;
    }
    return sum / weight;
}

void cover(mask &m, int x0, int y0, int x1, int y1, const std::function<bool(float, float)> &inside, int ss)
{
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, m.w - 1), y1 = std::min(y1, m.h - 1);
    // With ss = 4 a pixel has 16 samples, so 4 hits add 0.25. Coverage accumulates over calls and
    // stops at 1, so overlapping shapes merge.
    const float step = 1.0f / ss, full = float(ss * ss);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            int hits = 0;
            for (int j = 0; j < ss; j++)
                for (int i = 0; i < ss; i++)
                    hits += inside(x + (i + 0.5f) * step, y + (j + 0.5f) * step);
            if (hits)
                m.ref(x, y) = std::min(1.0f, m.ref(x, y) + hits / full);
        }
}

void cover_ellipse(mask &m, float cx, float cy, float rx, float ry)
{
    // int() drops the fraction, so the extra pixel on each side keeps the box from cutting the
    // edge.
    cover(m, int(cx - rx) - 1, int(cy - ry) - 1, int(cx + rx) + 1, int(cy + ry) + 1, [&](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

void cover_polygon(mask &m, const float *xs, const float *ys, int n)
{
    const float left = *std::min_element(xs, xs + n), right = *std::max_element(xs, xs + n);
    const float top = *std::min_element(ys, ys + n), bottom = *std::max_element(ys, ys + n);
    cover(m, int(left) - 1, int(top) - 1, int(right) + 1, int(bottom) + 1, [&](float x, float y) {
        bool in = false;
        // An edge counts only when its ends lie on different sides of y, which also rules out
        // horizontal edges and so a zero divisor.
        for (int i = 0, j = n - 1; i < n; j = i++)
            if ((ys[i] > y) != (ys[j] > y) && x < xs[j] + (xs[i] - xs[j]) * (y - ys[j]) / (ys[i] - ys[j]))
                in = !in;
        return in;
    });
}

mask dilate(const mask &m, float radius)
{
    mask out(m.w, m.h);
    const int r = int(std::ceil(radius)) + 1;
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            float best = 0;
            for (int dy = -r; dy <= r; dy++)
                for (int dx = -r; dx <= r; dx++) {
                    // Full strength up to radius - 0.5, nothing from radius + 0.5. With radius
                    // 1.5, a diagonal neighbour 1.41 away gets 0.59 and one 2 away gets 0. Taking
                    // the maximum, not the sum, keeps the strength from piling up.
                    const float reach = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, m.at(x + dx, y + dy) * reach);
                }
            out.ref(x, y) = best;
        }
    return out;
}

// src and dst must be different masks, since later pixels still read unblurred neighbours. Samples
// past the border count as 0, so shapes near it fade.
static void box_pass(const mask &src, mask &dst, int r, bool horizontal)
{
    const float n = float(2 * r + 1);
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) {
            float sum = 0;
            for (int k = -r; k <= r; k++)
                sum += horizontal ? src.at(x + k, y) : src.at(x, y + k);
            dst.ref(x, y) = sum / n;
        }
}

mask blur(const mask &m, int radius)
{
    mask a = m, b(m.w, m.h);
    // Radius 8 gives r = 4, a box 9 wide, and three passes spread coverage up to 12 pixels; leave
    // that much margin. Radius 0 or 1 still blurs with r = 1.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; pass++) {
        box_pass(a, b, r, true);
        box_pass(b, a, r, false);
    }
    return a;
}

rgba hex(unsigned rgb)
{
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

// Channels aren't clamped and may pass 1.
rgba add_light(rgba c, rgba light, float k) { return {c.r + light.r * k, c.g + light.g * k, c.b + light.b * k, c.a}; }

void paint(image &img, const mask &m, int x, int y, rgba c)
{
    for (int j = 0; j < m.h; j++)
        for (int i = 0; i < m.w; i++)
            if (m.v[size_t(j) * m.w + i] > 0)
                blend(img, x + i, y + j, c, m.v[size_t(j) * m.w + i]);
}
