// The single-cell items: the hedge piece of a barrier and the lamp of the beacon.
#include "shade.h"
#include "tile_paint.h"

#include <cmath>

namespace {

// A prism on the single cell's diamond, `h` pixels high, painted by `face` (0 top, 1 left,
// 2 right) with the face coordinates u (along it) and v (up from its foot).
template <class F> void paint_cell_prism(image &img, int h, F face)
{
    for (int x = CELL_ANCHOR_X; x < CELL_ANCHOR_X + 32; x++) {
        const int a = x - CELL_ANCHOR_X, m = diamond_half(a, 1);
        for (int y = TILE_FRAME_CENTRE - h - m; y <= TILE_FRAME_CENTRE + m; y++) {
            if (y <= TILE_FRAME_CENTRE - h + m)
                img.at(x, y) = face(0, x, y + h);
            else
                img.at(x, y) = face(a < 16 ? 1 : 2, a < 16 ? a : a - 16, TILE_FRAME_CENTRE + m - y);
        }
    }
}

// Leaf clumps of a hedge face (0 top, 1 left, 2 right, in the face coordinates that
// paint_cell_prism gives): a bumpy height field, sampled in map cells on the top and in face
// pixels on the sides, where 16 pixels are one period so that the sides of a row continue.
float leaf_height(int f, int u, int v)
{
    if (f == 0) {
        float mx, my;
        pixel_to_map(u, v, CELL_ANCHOR_X, mx, my);
        return tiled_fbm(mx * 4, my * 4, 4, 3, 91);
    }
    return tiled_fbm(u / 4.0f, v / 3.0f, 4, 3, 92 + f);
}

}  // namespace

// A clipped hedge piece filling its cell: joined with its neighbours it reads as a wall. Its
// leaves are a deep blue-green, much darker and cooler than the meadow's, and its foot is edged
// with shadow, so a wall stands out of the grass at a glance.
constexpr int HEDGE_H = 13;

void paint_barrier(image &img)
{
    const float lights[3] = {face_light(UP, 0.45f), face_light(LEFT_SIDE, 0.2f), face_light(RIGHT_SIDE, 0.25f)};
    paint_cell_prism(img, HEDGE_H, [&](int f, int u, int v) {
        // Slopes that face the light, which comes from the top left, are lit, the others shaded:
        // on the top the neighbour towards the light is the pixel up and left, on a side the
        // one to the left and higher up the face.
        const float h = leaf_height(f, u, v);
        const float towards_light = f == 0 ? leaf_height(f, u - 1, v - 1) : leaf_height(f, u - 1, v + 1);
        const float relief = clamp01(0.5f + (h - towards_light) * 7);
        float shade = 1;
        if (f != 0)
            shade = v == 0 ? 0.35f : 0.6f + 0.4f * smoothstep(0, 6, float(v));  // dark in under the leaves
        rgba c = relief < 0.5f ? mix(rgb(0.03f, 0.13f, 0.09f), rgb(0.10f, 0.34f, 0.23f), relief * 2)
                               : mix(rgb(0.10f, 0.34f, 0.23f), rgb(0.34f, 0.64f, 0.44f), relief * 2 - 1);
        c = scale(c, 0.55f + 0.3f * h);  // deep in the hedge the leaves lie in shade
        const float speck = hash01(uint32_t(u * 7 + f), uint32_t(v), 93);
        if (speck < 0.06f)
            c = scale(c, 0.55f);  // gaps between leaves
        return scale(c, lights[f] * shade);
    });
}

// A tall pole carrying a blue-white lamp well above the gnomes' hats, over a glowing patch of
// ground, with a turquoise pennant. Every colour of it is one the meadow, the flock (red hats,
// blue coats) and the golden exits do not use, so the beacon shows on any ground and in any crowd.
// The lamp's halo tops the picture 70 pixels above the cell's row, within the objects pass's reach.
constexpr int POLE_TOP = TILE_FRAME_CENTRE - 46;
constexpr int LAMP_H = 16;  // the lamp's panes, above the pole
const rgba glow_core = rgb(0.92f, 1.0f, 1.0f), glow_edge = rgb(0.25f, 0.85f, 0.95f);

void paint_beacon(image &img)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            if (!in_diamond(x, y, CELL_ANCHOR_X, 1))
                continue;
            float mx, my;
            pixel_to_map(x, y, CELL_ANCHOR_X, mx, my);
            const float r = std::hypot(mx - 0.5f, my - 0.5f) * 2;
            const rgba c = mix(glow_core, glow_edge, smoothstep(0.1f, 1.1f, r));
            img.at(x, y) = r > 0.85f && r < 1.0f ? scale(c, 0.75f) : c;  // a ring where the light fades
        }
    // Halo round the lamp: solid near it, then a sparse dither of light that the mask lets
    // through, and four short rays, so it sparkles over whatever stands behind.
    const float lx = TILE_FRAME_CENTRE + 0.5f, ly = POLE_TOP - LAMP_H / 2.0f;
    for (int y = int(ly) - 16; y <= int(ly) + 16; y++)
        for (int x = int(lx) - 16; x <= int(lx) + 15; x++) {
            const float dx = x + 0.5f - lx, dy = y + 0.5f - ly, r = std::hypot(dx, dy * 1.1f);
            const bool ray = (std::fabs(dx) < 1 || std::fabs(dy) < 1) && r < 16;
            const bool dither = r < 14 && ((x + y) & 1) == 0 && hash01(x, y, 95) < 1.4f - r / 14;
            if (r < 10.5f || ray || dither)
                img.at(x, y) = mix(glow_core, glow_edge, clamp01((r - 6) / 10));
        }
    // The pole, round and lit from the left, on a small stone foot.
    for (int y = POLE_TOP; y <= TILE_FRAME_CENTRE; y++) {
        img.at(127, y) = rgb(0.55f, 0.38f, 0.20f);
        img.at(128, y) = rgb(0.38f, 0.25f, 0.13f);
        img.at(129, y) = rgb(0.22f, 0.14f, 0.08f);
    }
    for (int x = 125; x <= 131; x++)
        for (int y = TILE_FRAME_CENTRE - 1; y <= TILE_FRAME_CENTRE + 1; y++)
            img.at(x, y) = scale(rgb(0.55f, 0.52f, 0.48f), 1.15f - (x - 125) * 0.08f - (y - TILE_FRAME_CENTRE + 1) * 0.1f);
    // A turquoise pennant, waving, below the lamp.
    for (int k = 0; k < 12; k++) {
        const int wave = int(std::lround(std::sin(k * 0.6f) * 1.2f));
        const int half = 4 - k / 3;
        for (int d = -half; d <= half; d++)
            img.at(130 + k, POLE_TOP + 12 + wave + d) =
                scale(rgb(0.10f, 0.78f, 0.72f), d < 0 ? 1.1f : 0.8f - 0.04f * (k & 3));
    }
    // The lamp on top: a dark frame with a roof, white-hot panes divided by a bar.
    for (int y = POLE_TOP - LAMP_H; y <= POLE_TOP - 1; y++)
        for (int x = 122; x <= 134; x++) {
            const bool frame = x == 122 || x == 134 || y == POLE_TOP - LAMP_H || y == POLE_TOP - 1 || x == 128;
            const float glow = 1 - std::hypot(x - 128.0f, y - ly) / 9;
            img.at(x, y) = frame ? rgb(0.12f, 0.12f, 0.18f) : mix(glow_edge, glow_core, clamp01(glow * 1.6f));
        }
    for (int k = 1; k <= 4; k++)
        for (int x = 122 + k; x <= 134 - k; x++)
            img.at(x, POLE_TOP - LAMP_H - k) = scale(rgb(0.22f, 0.22f, 0.30f), x < 128 ? 1.3f : 0.9f);
}
