// The stone pictures: a block rising above its diamond, and the exit, a lit archway on flags.
#include "shade.h"
#include "tile_paint.h"

#include <algorithm>
#include <cmath>

namespace {

// A solid stone block: its top face raised by H over the diamond, two lit sides below it.
constexpr int BLOCK_H = 40;  // the top corner 71 pixels above the ground row: within the objects pass's reach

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

}  // namespace

void paint_block(image &img)
{
    const float top_light = face_light(UP, 0.45f);
    const float left_light = face_light(LEFT_SIDE, 0.45f), right_light = face_light(RIGHT_SIDE, 0.45f);
    for (int x = BLOCK_ANCHOR_X; x < BLOCK_ANCHOR_X + 128; x++) {
        const int a = x - BLOCK_ANCHOR_X, m = diamond_half(a, BLOCK_CELLS);
        for (int y = TILE_FRAME_CENTRE - BLOCK_H - m; y <= TILE_FRAME_CENTRE + m; y++) {
            rgba c;
            if (y <= TILE_FRAME_CENTRE - BLOCK_H + m) {
                float mx, my;
                pixel_to_map(x, y + BLOCK_H, BLOCK_ANCHOR_X, mx, my);
                c = scale(stone(mx * 9, my * 9, 9, 4, 61), top_light);
                const float moss = smoothstep(0.62f, 0.72f, tiled_fbm(mx, my, 4, 3, 62));
                c = mix(c, scale(rgb(0.30f, 0.45f, 0.18f), top_light), moss * 0.8f);
                if (y <= TILE_FRAME_CENTRE - BLOCK_H - m + 1 || y >= TILE_FRAME_CENTRE - BLOCK_H + m - 1)
                    c = scale(c, y < TILE_FRAME_CENTRE - BLOCK_H ? 1.05f : 1.25f);  // worn, lit rim
            } else {
                const bool left = a < 64;
                const float u = left ? a : a - 64, v = TILE_FRAME_CENTRE + m - y;
                c = scale(stone(u * 1.125f, v, 9, 8, left ? 63 : 64), left ? left_light : right_light);
                c = scale(c, 0.75f + 0.25f * smoothstep(0, 10, v));  // shade where it meets the ground
                if (a == 64)  // the lit corner; on the right face only, so walls of blocks show no seam
                    c = scale(c, 1.15f);
            }
            img.at(x, y) = c;
        }
    }
}
namespace {

// Stone flags lit warm by an archway standing in the middle, its opening full of light: the
// way out. The arch is low and wide, a gate a gnome walks under, so that its crown stays
// within the 32 pixels above the ground row that the terrain pass reaches.
constexpr int ARCH_BASE = TILE_FRAME_CENTRE + 3, ARCH_SPRING = TILE_FRAME_CENTRE - 14;  // rows
constexpr float ARCH_OUTER = 22, ARCH_INNER = 14;
constexpr float ARCH_SQUASH = 1.6f;  // the curve is this much lower than it is wide
constexpr int ARCH_DEPTH = 4;        // pixels of the arch's top seen behind its face

// Distance measure of pixel (x, y) from the arch's axis: inside the opening below `r` when
// the result is below r. Beneath the spring line the sides are straight.
float arch_radius(int x, int y)
{
    const float dx = x + 0.5f - TILE_FRAME_CENTRE, dy = y + 0.5f - ARCH_SPRING;
    if (y > ARCH_BASE)
        return 1e9f;
    return dy > 0 ? std::fabs(dx) : std::hypot(dx, dy * ARCH_SQUASH);
}

void paint_exit_floor(image &img)
{
    for_each_block_pixel(img, [&](int x, int y, float mx, float my) {
        const float r = std::hypot(mx - 2, my - 2);
        rgba c = scale(stone(mx * 12, my * 12, 12, 4, 71), 0.9f);
        // Light pours out of the arch towards the viewer, strongest at its threshold.
        const float ahead = std::max(0.0f, (my - mx) * 0.5f + 0.3f);
        const float pool = std::exp(-(r * r) / 1.6f) * (0.45f + 0.55f * smoothstep(0, 0.8f, ahead));
        c = mix(c, rgb(1.0f, 0.78f, 0.38f), clamp01(pool) * 0.75f);
        img.at(x, y) = c;
    });
}

void paint_arch(image &img)
{
    for (int y = ARCH_SPRING - 40 - ARCH_DEPTH; y <= ARCH_BASE; y++)
        for (int x = TILE_FRAME_CENTRE - 40; x <= TILE_FRAME_CENTRE + 40; x++) {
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
                const float dx = x + 0.5f - TILE_FRAME_CENTRE, dy = y + 0.5f - (ARCH_SPRING + 8);
                const float d = std::hypot(dx / ARCH_INNER, dy / 22.0f);
                const float shimmer = 0.5f + 0.5f * std::sin(std::atan2(dy, dx) * 7 + d * 10);
                rgba c = mix(rgb(1.0f, 0.99f, 0.85f), rgb(1.0f, 0.62f, 0.15f), smoothstep(0.1f, 1.1f, d));
                img.at(x, y) = mix(c, rgb(1.0f, 0.86f, 0.5f), shimmer * 0.25f * smoothstep(0.3f, 1.0f, d));
                continue;
            }
            // Stone ring: shaded as a rounded moulding across its width, lit from the top-left.
            const float across = (r - ARCH_INNER) / (ARCH_OUTER - ARCH_INNER) * 2 - 1;
            const float dx = x + 0.5f - TILE_FRAME_CENTRE, dy = y + 0.5f - ARCH_SPRING;
            vec3 out = dy > 0 ? vec3{dx > 0 ? 1.0f : -1.0f, 0, 0} : normalize({dx, -dy * ARCH_SQUASH, 0});
            const vec3 n = normalize(out * across + vec3{0, 0, -1.4f});
            const float lit = face_light(n, 0.45f);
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

}  // namespace

void paint_exit(image &img)
{
    paint_exit_floor(img);
    paint_arch(img);
}
