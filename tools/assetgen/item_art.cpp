// The single-cell items: the hedge piece of a barrier and the lantern of the beacon.
#include "shade.h"
#include "tile_paint.h"

#include <algorithm>
#include <cmath>

namespace {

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
}  // namespace

constexpr int HEDGE_H = 11;

void paint_barrier(image &img)
{
    const float lights[3] = {face_light(UP, 0.55f), face_light(LEFT_SIDE, 0.45f), face_light(RIGHT_SIDE, 0.40f)};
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
