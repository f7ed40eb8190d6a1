// The 64 gnome frames: a small 3D gnome ray-marched at eight headings and eight walk phases.
#include "assetgen.h"
#include "png.h"
#include "shade.h"

#include "render/picture_anchor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int SS = 4;                        // subsamples per pixel along each axis
constexpr float PI = 3.14159265f;

// The part of the box around the anchor that can hold the gnome and its outline.
constexpr int BOX_LEFT = GNOME_ANCHOR_X - 18, BOX_RIGHT = GNOME_ANCHOR_X + 18;
constexpr int BOX_TOP = GNOME_ANCHOR_Y - 32, BOX_BOTTOM = GNOME_ANCHOR_Y + 8;

// Camera: orthographic, 30 degrees above the ground, which gives the 2:1 ground diamonds.
// World frame: x right on screen, y up, z away from the viewer; one unit is one pixel across.
const vec3 cam_right = {1, 0, 0};
const vec3 cam_up = {0, 0.8660254f, 0.5f};
const vec3 cam_dir = {0, -0.5f, 0.8660254f};

enum material { SKIN, HAT, BEARD, COAT, TROUSERS, BOOTS, BELT, BUCKLE, EYES, NOSE, SLEEVES, MATERIALS };

const rgba palette[MATERIALS] = {
    rgb(0.96f, 0.74f, 0.58f), rgb(0.86f, 0.10f, 0.08f), rgb(0.97f, 0.96f, 0.93f),
    rgb(0.18f, 0.38f, 0.78f), rgb(0.40f, 0.28f, 0.16f), rgb(0.30f, 0.18f, 0.10f),
    rgb(0.22f, 0.13f, 0.07f), rgb(0.98f, 0.82f, 0.25f), rgb(0.08f, 0.06f, 0.06f),
    rgb(0.95f, 0.58f, 0.50f), rgb(0.15f, 0.31f, 0.68f),
};

// Where the gnome's limbs are at one walk phase; model space: x forward, y up, z to its left.
struct pose {
    float bob;
    float foot_fwd[2], foot_lift[2];
    float hand_fwd[2];
};

pose walk_pose(int step)
{
    pose p = {};
    if (step == 0)
        return p;  // standing still, or the one tick between two moves
    // One full stride per move: step 7 just after the move began, step 1 almost arrived.
    const float phase = 2 * PI * (8 - step) / 8;
    const float s = std::sin(phase), c = std::cos(phase);
    p.bob = -0.9f * std::fabs(s);
    for (int side = 0; side < 2; side++) {
        const float sign = side ? -1.0f : 1.0f;
        p.foot_fwd[side] = 3.2f * s * sign;
        p.foot_lift[side] = 1.4f * std::max(0.0f, c * sign) * std::fabs(std::sin(phase / 2 + 0.4f));
        p.hand_fwd[side] = -2.4f * s * sign;
    }
    return p;
}

float sd_ellipsoid(vec3 p, vec3 r)
{
    const vec3 q = {p.x / r.x, p.y / r.y, p.z / r.z};
    const vec3 q2 = {p.x / (r.x * r.x), p.y / (r.y * r.y), p.z / (r.z * r.z)};
    const float k0 = length(q), k1 = length(q2);
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min({r.x, r.y, r.z});
}

float sd_capsule(vec3 p, vec3 a, vec3 b, float r)
{
    const vec3 ab = b - a, ap = p - a;
    const float t = clamp01(dot(ap, ab) / dot(ab, ab));
    return length(ap - ab * t) - r;
}

// A cone from a base disc of radius `ra` at a to its tip at b, approximated conservatively.
float sd_cone(vec3 p, vec3 a, vec3 b, float ra)
{
    const vec3 ab = b - a, ap = p - a;
    const float len = length(ab);
    const float h = dot(ap, ab) / (len * len);
    const float radial = length(ap - ab * h);
    const float side = (radial - ra * (1 - h)) * (len / std::sqrt(len * len + ra * ra));
    const float cap = std::max(-h * len, (h - 1) * len);
    return std::max(side, cap);
}

struct hit {
    float d;
    int mat;
};

void closer(hit &best, float d, int mat)
{
    if (d < best.d)
        best = {d, mat};
}

hit gnome_sdf(vec3 p, const pose &w)
{
    hit best = {1e9f, SKIN};
    const vec3 up = {0, w.bob, 0};
    for (int side = 0; side < 2; side++) {
        const float z = side ? -1.9f : 1.9f;
        const vec3 foot = {w.foot_fwd[side] + 0.6f, 1.3f + w.foot_lift[side], z};
        closer(best, sd_ellipsoid(p - foot, {2.5f, 1.4f, 1.5f}), BOOTS);
        closer(best, sd_capsule(p, vec3{0, 6.5f, z * 0.9f} + up, foot + vec3{-0.4f, 0.8f, 0}, 1.35f), TROUSERS);
        const vec3 shoulder = vec3{0, 12.3f, side ? -4.3f : 4.3f} + up;
        const vec3 hand = vec3{w.hand_fwd[side] + 0.8f, 7.6f, side ? -5.6f : 5.6f} + up;
        closer(best, sd_capsule(p, shoulder, hand, 1.25f), SLEEVES);
        closer(best, sd_ellipsoid(p - hand, {1.3f, 1.3f, 1.3f}), SKIN);
    }
    const vec3 q = p - up;
    closer(best, sd_ellipsoid(q - vec3{0, 9.6f, 0}, {4.5f, 5.0f, 4.9f}), COAT);
    closer(best, sd_ellipsoid(q - vec3{0, 8.0f, 0}, {4.8f, 0.9f, 5.1f}), BELT);
    closer(best, sd_ellipsoid(q - vec3{4.6f, 8.0f, 0}, {0.6f, 0.9f, 1.0f}), BUCKLE);
    closer(best, sd_ellipsoid(q - vec3{0.2f, 15.8f, 0}, {3.9f, 3.8f, 3.9f}), SKIN);
    closer(best, sd_ellipsoid(q - vec3{2.6f, 12.8f, 0}, {2.5f, 4.0f, 3.5f}), BEARD);
    closer(best, sd_ellipsoid(q - vec3{-1.3f, 16.0f, 0}, {3.0f, 3.2f, 3.8f}), BEARD);  // hair under the hat
    closer(best, sd_ellipsoid(q - vec3{4.2f, 15.3f, 0}, {1.4f, 1.3f, 1.3f}), NOSE);
    for (int side = 0; side < 2; side++)
        closer(best, sd_ellipsoid(q - vec3{3.5f, 16.7f, side ? -1.5f : 1.5f}, {0.6f, 0.8f, 0.7f}), EYES);
    // The hat sits high and leans back so that the face stays in view from above.
    closer(best, sd_ellipsoid(q - vec3{-0.5f, 18.9f, 0}, {4.3f, 1.0f, 4.3f}), HAT);
    closer(best, sd_cone(q, {-0.5f, 18.9f, 0}, {-3.2f, 26.8f, 0}, 4.2f), HAT);
    return best;
}

struct heading {
    vec3 fwd, left;
};

// Heading h faces h * 45 degrees counter-clockwise from screen-right, on the ground.
heading heading_of(int dir)
{
    const float a = dir * PI / 4;
    return {{std::cos(a), 0, std::sin(a)}, {-std::sin(a), 0, std::cos(a)}};
}

vec3 to_model(vec3 p, const heading &h) { return {dot(p, h.fwd), p.y, dot(p, h.left)}; }

constexpr float BOUND_Y = 14, BOUND_R = 19;  // a sphere holding every pose, model units

// Colour of the first surface along the ray through screen offset (sx, sy) from the anchor,
// or alpha 0 for a miss.
rgba trace(float sx, float sy, const heading &h, const pose &w, float &depth)
{
    const vec3 origin = cam_right * sx + cam_up * (-sy);
    // Only the stretch of the ray inside a sphere round the whole gnome needs marching.
    const vec3 to_centre = vec3{0, BOUND_Y, 0} - origin;
    const float along = dot(to_centre, cam_dir);
    const float miss2 = dot(to_centre, to_centre) - along * along;
    if (miss2 > BOUND_R * BOUND_R)
        return {};
    const float half_chord = std::sqrt(BOUND_R * BOUND_R - miss2);
    float t = along - half_chord;
    for (int i = 0; i < 120 && t < along + half_chord; i++) {
        const vec3 p = to_model(origin + cam_dir * t, h);
        const hit s = gnome_sdf(p, w);
        if (s.d < 0.02f) {
            const float e = 0.05f;
            const vec3 n = normalize({gnome_sdf(p + vec3{e, 0, 0}, w).d - gnome_sdf(p - vec3{e, 0, 0}, w).d,
                                      gnome_sdf(p + vec3{0, e, 0}, w).d - gnome_sdf(p - vec3{0, e, 0}, w).d,
                                      gnome_sdf(p + vec3{0, 0, e}, w).d - gnome_sdf(p - vec3{0, 0, e}, w).d});
            const vec3 l = to_model(light_dir(), h);
            const float diffuse = std::max(0.0f, dot(n, l));
            const vec3 view = to_model(cam_dir * -1, h);
            const vec3 half = normalize(l + view);
            const float shine = s.mat == BOOTS || s.mat == NOSE || s.mat == BUCKLE ? 0.35f : 0.12f;
            const float specular = shine * std::pow(std::max(0.0f, dot(n, half)), 24.0f);
            // Lift the shadow side towards the sky so the dark outline still stands apart.
            const float sky = 0.35f + 0.15f * n.y;
            rgba c = scale(palette[s.mat], sky + 0.8f * diffuse);
            depth = t;
            return {c.r + specular, c.g + specular, c.b + specular, 1};
        }
        t += std::max(s.d * 0.8f, 0.01f);
    }
    return {};
}

const rgba ground_tone = rgb(0.42f, 0.48f, 0.38f);  // what edge pixels blend towards
const rgba outline = rgb(0.10f, 0.07f, 0.06f);
const rgba shadow = rgb(0.10f, 0.14f, 0.08f);
constexpr float INK_DEPTH = 2.5f;  // a step in depth this large between neighbours gets a line

// The gnome traced over the screen-plane box from (left, top), `w` by `h` pixels of
// `per_unit` pixels per model unit, with `ss` by `ss` rays per pixel: inner contours where one
// part passes in front of another (an arm over the body), so the limbs read at small sizes,
// and a dark rim `rim` rays wide around the silhouette. Rays that miss have alpha 0.
image trace_gnome(const heading &h, const pose &w, float left, float top, int width, int height,
                  float per_unit, int ss, int rim)
{
    const int bw = width * ss, bh = height * ss;
    image sub(bw, bh);
    std::vector<float> depth(size_t(bw) * bh, 0.0f);
    for (int y = 0; y < bh; y++)
        for (int x = 0; x < bw; x++) {
            const float sx = left + (x + 0.5f) / (ss * per_unit);
            const float sy = top + (y + 0.5f) / (ss * per_unit);
            sub.at(x, y) = trace(sx, sy, h, w, depth[size_t(y) * bw + x]);
        }
    image inked = sub;
    const int gap = std::max(1, rim / 2);
    for (int y = gap; y < bh - gap; y++)
        for (int x = gap; x < bw - gap; x++) {
            if (sub.at(x, y).a == 0)
                continue;
            const float d = depth[size_t(y) * bw + x];
            bool edge = false;
            for (int k = 0; k < 4 && !edge; k++) {
                const int nx = x + (k == 0 ? gap : k == 1 ? -gap : 0), ny = y + (k == 2 ? gap : k == 3 ? -gap : 0);
                edge = sub.at(nx, ny).a > 0 && depth[size_t(ny) * bw + nx] < d - INK_DEPTH;
            }
            if (edge)
                inked.at(x, y) = mix(sub.at(x, y), outline, 0.65f);
        }
    image rimmed = inked;
    for (int y = 0; y < bh; y++)
        for (int x = 0; x < bw; x++) {
            if (sub.at(x, y).a > 0)
                continue;
            bool near = false;
            for (int dy = -rim; dy <= rim && !near; dy++)
                for (int dx = -rim; dx <= rim && !near; dx++)
                    near = dx * dx + dy * dy <= rim * rim && sub.inside(x + dx, y + dy) &&
                           sub.at(x + dx, y + dy).a > 0;
            if (near)
                rimmed.at(x, y) = outline;
        }
    return rimmed;
}

// Averages the rays of output pixel (x, y): their mean colour, and the share that hit.
rgba average_rays(const image &rays, int ss, int x, int y, float &cover)
{
    rgba sum;
    int n = 0;
    for (int j = 0; j < ss; j++)
        for (int i = 0; i < ss; i++) {
            const rgba &c = rays.at(x * ss + i, y * ss + j);
            if (c.a > 0)
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1}, n++;
        }
    cover = n / float(ss * ss);
    return n ? rgba{sum.r / n, sum.g / n, sum.b / n, 1} : rgba{};
}

image render_frame(int step, int dir)
{
    const int bw = BOX_RIGHT - BOX_LEFT + 1, bh = BOX_BOTTOM - BOX_TOP + 1;
    const image rays = trace_gnome(heading_of(dir), walk_pose(step), BOX_LEFT - GNOME_ANCHOR_X, BOX_TOP - GNOME_ANCHOR_Y,
                                   bw, bh, 1, SS, SS);
    image frame(GNOME_FRAME_W, GNOME_FRAME_H);
    for (int y = BOX_TOP; y <= BOX_BOTTOM; y++)
        for (int x = BOX_LEFT; x <= BOX_RIGHT; x++) {
            float cover;
            const rgba c = average_rays(rays, SS, x - BOX_LEFT, y - BOX_TOP, cover);
            if (cover < 0.5f) {
                // A dithered shadow on the ground, cast down and right: every other pixel,
                // so the ground shows through the mask between them.
                const float ex = (x + 0.5f - GNOME_ANCHOR_X - 1.5f) / 6.5f, ey = (y + 0.5f - GNOME_ANCHOR_Y - 1.0f) / 2.8f;
                if (ex * ex + ey * ey < 1 && ((x + y) & 1) == 0)
                    frame.at(x, y) = shadow;
                continue;
            }
            frame.at(x, y) = mix(ground_tone, c, cover);
        }
    return frame;
}

// The application icon: the gnome standing, turned three quarters towards the viewer, on a
// soft shadow, with true alpha at its edges. `size` pixels square.
void save_icon(const std::string &path, int size)
{
    constexpr float SIDE = 34, LEFT = -17, TOP = -30.5f;  // the square it fills, model units
    const float per_unit = size / SIDE;
    const int rim = SS * std::max(1, size / 64);
    const image rays = trace_gnome(heading_of(7), walk_pose(0), LEFT, TOP, size, size, per_unit, SS, rim);
    std::vector<uint8_t> rgba8(size_t(size) * size * 4);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            float cover;
            rgba c = average_rays(rays, SS, x, y, cover);
            const float ex = ((x + 0.5f) / per_unit + LEFT - 1.0f) / 8.0f;
            const float ey = ((y + 0.5f) / per_unit + TOP - 0.5f) / 3.0f;
            const float shade = 0.45f * clamp01(1 - (ex * ex + ey * ey));
            // The shadow shows where the gnome leaves the pixel uncovered.
            const float a = cover + shade * (1 - cover);
            if (a > 0)
                c = {c.r * cover / a, c.g * cover / a, c.b * cover / a, a};
            uint8_t *o = &rgba8[(size_t(y) * size + x) * 4];
            o[0] = to_byte(c.r), o[1] = to_byte(c.g), o[2] = to_byte(c.b), o[3] = to_byte(c.a);
        }
    if (!write_png(path, size, size, rgba8, 4)) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

}  // namespace

void make_gnome_frames(const std::string &dir)
{
    // A grabbed bitmap keeps no image ID: make-datafile gives each frame its place as a property,
    // one line a frame, "gnomeNN.tga PROPERTY=RECORD".
    const std::string list = dir + "/gnome-places.txt";
    FILE *places = std::fopen(list.c_str(), "w");
    if (!places) {
        std::perror(list.c_str());
        std::exit(1);
    }
    for (int step = 0; step < 8; step++)
        for (int d = 0; d < 8; d++) {
            char name[32];
            std::snprintf(name, sizeof name, "gnome%02d.tga", step * 8 + d);
            const picture_place place = save_tight_tga(dir + "/" + name, render_frame(step, d));
            std::fprintf(places, "%s " PICTURE_PLACE_PROPERTY "=%s\n", name, picture_place_text(place).c_str());
        }
    if (std::fclose(places) != 0) {
        std::perror(list.c_str());
        std::exit(1);
    }
}

void make_icons(const std::string &dir)
{
    for (int size : {48, 64, 128, 256})
        save_icon(dir + "/marrowdale-" + std::to_string(size) + ".png", size);
}
