// Coverage masks, supersampled shapes, outline growth and blur for the painted pictures.
#include "paint.h"

#include <algorithm>
#include <cmath>

void cover(mask &m, int x0, int y0, int x1, int y1, const std::function<bool(float, float)> &inside, int ss)
{
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, m.w - 1), y1 = std::min(y1, m.h - 1);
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
                    const float reach = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, m.at(x + dx, y + dy) * reach);
                }
            out.ref(x, y) = best;
        }
    return out;
}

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
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; pass++) {
        box_pass(a, b, r, true);
        box_pass(b, a, r, false);
    }
    return a;
}

void paint(image &img, const mask &m, int x, int y, rgba c)
{
    for (int j = 0; j < m.h; j++)
        for (int i = 0; i < m.w; i++)
            if (m.v[size_t(j) * m.w + i] > 0)
                blend(img, x + i, y + j, c, m.v[size_t(j) * m.w + i]);
}
