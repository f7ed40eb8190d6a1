// Pieces of the painted night landscapes: sky, moon and stars, hills, mist, trees, gnome
// silhouettes and warm lights.
#include "landscape.h"

#include "shade.h"

#include <algorithm>
#include <cmath>

// Builds a night scene in layers, each painted over what the picture already holds, so the order
// of calls decides what hides what. The sky overwrites every pixel and has to come first; star
// bands, hills, mist and figures follow from far to near. Hills, trees and gnomes share one ridge
// function, so passing the same hills value stands them on the same ground. Silhouettes are
// gathered in a mask as large as the picture and painted in a flat colour, while glows add light
// to the pixels beneath.
void paint_sky(image &img, rgba zenith, rgba horizon, rgba dusk, const moon &m, float star_density, uint32_t seed)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const float t = float(y) / img.h;
            // The power keeps the zenith colour longer: halfway down, 0.5 to the 1.3 is about
            // 0.41, so the horizon has less than half the mix.
            rgba c = mix(zenith, horizon, std::pow(t, 1.3f));
            c = mix(c, dusk, smoothstep(0.45f, 0.85f, t) * 0.55f);
            const float d = std::hypot(x - m.x, y - m.y);
            // A tight halo and a wide faint one: at 2.2 moon radii the first has dropped from 0.22
            // to about 0.08, the second only from 0.07 to about 0.055.
            c = add_light(c, m.light, 0.22f * std::exp(-d / (m.r * 2.2f)) + 0.07f * std::exp(-d / (m.r * 9)));
            img.at(x, y) = c;
        }
    // Stars need a pass of their own: their crosses reach pixels to the right and below, which the
    // sky loop would overwrite.
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const float p = random01(uint32_t(x), uint32_t(y), seed);
            const float fade = 1 - smoothstep(0.25f, 0.7f, float(y) / img.h);
            // At the top, star_density is the share of pixels that become stars; it thins to
            // nothing by 70% of the height, and the moon's surroundings stay clear.
            if (p > star_density * fade || std::hypot(x - m.x, y - m.y) < m.r * 2.5f)
                continue;
            // A fresh draw, not p: any p that gets here is small, so reusing it would make all
            // stars about equally dim.
            const float bright = 0.35f + 0.65f * random01(uint32_t(x), uint32_t(y), seed + 1);
            const rgba tint = mix(hex(0xfff4d8), hex(0xcfe0ff), random01(uint32_t(x), uint32_t(y), seed + 2));
            blend(img, x, y, tint, bright);
            if (bright > 0.9f)  // the brightest get a small cross of glow
                for (int k = 0; k < 4; k++)
                    blend(img, x + (k == 0) - (k == 1), y + (k == 2) - (k == 3), tint, 0.35f);
        }
    mask disc(img.w, img.h);
    cover_ellipse(disc, m.x, m.y, m.r, m.r);
    for (int y = int(m.y - m.r) - 1; y <= int(m.y + m.r) + 1; y++)
        for (int x = int(m.x - m.r) - 1; x <= int(m.x + m.r) + 1; x++) {
            // The inside test comes first because disc is read unchecked, and the moon may hang
            // over the picture's edge.
            if (!img.inside(x, y) || disc.at(x, y) <= 0)
                continue;
            // Faint maria and a darker limb give the disc a face.
            const float u = (x - m.x) / m.r, v = (y - m.y) / m.r;
            // Height of a unit sphere over this point: 1 at the centre, 0.6 at 0.8 radii, 0 at the
            // rim. The clamp keeps the root valid for edge pixels just outside the circle.
            const float limb = std::sqrt(clamp01(1 - u * u - v * v));
            const float maria = fbm2(u * 1.6f + 3, v * 1.6f + 7, 3, 5);
            blend(img, x, y, mix(m.light, hex(0xb8b49a), smoothstep(0.45f, 0.7f, maria) * 0.5f + (1 - limb) * 0.25f),
                  disc.at(x, y));
        }
}

float skyline(const hills &h, float x)
{
    // y grows downwards, so noise above 0.5 raises the ridge: base 300, amp 40 and noise 0.75 give
    // 280.
    return h.base - h.amp * (fbm1(x / h.wave, 4, h.seed) - 0.5f) * 2;
}

// Fills each column from the ridge to the bottom of the picture, hiding what was there, so farther
// ranges must be painted before nearer ones.
void paint_hills(image &img, const hills &h, const moon &m, float rim)
{
    for (int x = 0; x < img.w; x++) {
        const float s = skyline(h, x + 0.5f);
        const float slope = skyline(h, x + 1.5f) - skyline(h, x - 0.5f);
        // Slopes that face the light catch it; right under the light neither side does more.
        const float side = std::clamp((x - m.x) / 80, -1.0f, 1.0f);
        const float facing = clamp01(0.5f + side * slope * 0.6f);
        for (int y = std::max(0, int(s) - 1); y < img.h; y++) {
            // The ridge row is covered in part, for a smooth edge: with s = 100.3, row 99 gets 0,
            // row 100 gets 0.7 and row 101 gets 1.
            const float cov = clamp01(y + 1 - s);
            const float depth = clamp01((y - s) / 120);
            rgba c = mix(h.top, h.bottom, depth);
            // The light hugs the ridge, falling to about 37% at 2.5 pixels below it and 2% at 10.
            c = add_light(c, m.light, rim * facing * std::exp(-(y - s) / 2.5f));
            blend(img, x, y, c, cov);
        }
    }
}

void paint_mist(image &img, float row, float thickness, float strength, rgba colour, uint32_t seed)
{
    for (int y = 0; y < img.h; y++) {
        const float d = (y - row) / thickness;
        const float band = std::exp(-d * d);
        // Skips the costly noise beyond about 2.15 thicknesses from the row; a thickness of 20
        // leaves some 42 rows on either side.
        if (band < 0.01f)
            continue;
        for (int x = 0; x < img.w; x++) {
            // The unequal divisors stretch the wisps five times as wide as they are high.
            const float wisp = fbm2(x / 70.0f, y / 14.0f, 4, seed);
            blend(img, x, y, colour, strength * band * smoothstep(0.25f, 0.75f, wisp));
        }
    }
}

void paint_trees(image &img, const hills &h, int count, float height, rgba colour, uint32_t seed)
{
    // One mask for all the trees, painted once at the end, so overlapping trees merge into a
    // single silhouette.
    mask m(img.w, img.h);
    for (int i = 0; i < count; i++) {
        const float x = img.w * random01(uint32_t(i), 1, seed);
        const float tall = height * (0.6f + 0.6f * random01(uint32_t(i), 2, seed));
        // The foot is sunk 3 pixels below the ridge, so that no gap shows under a tree on a slope.
        const float ground = skyline(h, x) + 3;
        if (random01(uint32_t(i), 3, seed) < 0.5f) {
            const float xs[] = {x - tall * 0.3f, x, x + tall * 0.3f};
            const float ys[] = {ground, ground - tall, ground};
            cover_polygon(m, xs, ys, 3);
        } else {
            // A bushy crown of a few overlapping blobs that reaches down to the ground.
            for (int b = 0; b < 4; b++) {
                const float bx = x + tall * 0.22f * (random01(uint32_t(i), 10 + b, seed) - 0.5f) * 2;
                // Blob centres lie 0.25 to 0.7 of the height up and radii are 0.2 to 0.32 of it,
                // so the crown tops out at about the full height.
                const float by = ground - tall * (0.25f + 0.45f * random01(uint32_t(i), 20 + b, seed));
                const float r = tall * (0.2f + 0.12f * random01(uint32_t(i), 30 + b, seed));
                cover_ellipse(m, bx, by, r, r * 0.95f);
            }
            const float xs[] = {x - 1.2f, x + 1.2f, x + 1.2f, x - 1.2f};
            const float ys[] = {ground, ground, ground - tall * 0.4f, ground - tall * 0.4f};
            cover_polygon(m, xs, ys, 4);
        }
    }
    paint(img, m, 0, 0, colour);
}

// Seen from the side: a tall floppy hat with a wide brim, a big nose over a long beard, a round
// body and two boots.
void cover_gnome(mask &m, float x, float ground, float size, float facing, float stride)
{
    const float u = size / 40;  // the shape is drawn 40 units tall
    // A facing of 1 looks right and -1 looks left: the sign mirrors each offset about x.
    auto px = [&](float a) { return x + a * u * facing; };
    auto py = [&](float b) { return ground - b * u; };
    // The stride parts the boots: their centres are at -2.5 and 3.5 units when it is 0, at -5.5
    // and 6.5 when it is 1.
    cover_ellipse(m, px(-2.5f - 3 * stride), py(1.4f), 3.4f * u, 1.6f * u);  // boots
    cover_ellipse(m, px(3.5f + 3 * stride), py(1.4f), 3.4f * u, 1.6f * u);
    cover_ellipse(m, x, py(9), 7 * u, 7.5f * u);                           // body
    cover_ellipse(m, px(-0.5f), py(18), 4.6f * u, 4.4f * u);               // head
    cover_ellipse(m, px(5), py(17.5f), 2.4f * u, 2.1f * u);                // nose
    const float bx[] = {px(-2), px(4.5f), px(5.5f), px(2.5f)};
    const float by[] = {py(18), py(16), py(11), py(5)};
    cover_polygon(m, bx, by, 4);  // beard
    const float hx[] = {px(-7.5f), px(7.5f), px(5.5f), px(2.5f), px(-1), px(-6), px(-4.5f), px(-5.5f)};
    const float hy[] = {py(20.5f), py(20.5f), py(23), py(30), py(36), py(40), py(31), py(23)};
    cover_polygon(m, hx, hy, 8);  // hat, brim first, the tip flopping backwards
    cover_ellipse(m, px(3 * stride), py(9), 2.2f * u, 4.5f * u);  // the arm swinging with the stride
}

void paint_gnomes(image &img, const hills &h, const std::vector<gnome_pose> &flock, rgba body, const moon &m,
                  float warmth)
{
    // The flock shares one mask, so the rim below follows the outline of a huddle and not each
    // gnome within it.
    mask shape(img.w, img.h);
    for (const gnome_pose &g : flock)
        cover_gnome(shape, g.x, skyline(h, g.x) + 2, g.size, g.facing, g.stride);
    // The rim: the edge of the silhouette whose neighbour towards the light is open.
    for (int y = 1; y < img.h - 1; y++)
        for (int x = 2; x < img.w - 2; x++) {
            const float a = shape.at(x, y);
            if (a <= 0)
                continue;
            const int dx = m.x < x ? -1 : 1, dy = m.y < y ? -1 : 1;
            // The smaller of the two counts, so one open neighbour is enough for a rim; deep
            // inside, both are 1 and a - behind is 0.
            const float behind = std::min(shape.at(x + dx, y), shape.at(x + dx, y + dy));
            const float near = warmth * std::exp(-std::hypot(x - m.x, y - m.y) / 40);
            blend(img, x, y, mix(body, m.light, near * 0.35f), a);
            blend(img, x, y, m.light, (0.55f + 0.35f * warmth) * clamp01(a - behind));
        }
}

void paint_glow(image &img, float cx, float cy, float radius, rgba colour, float strength)
{
    // At 4 radii only about 0.6% of the strength is left, so the box's cut edge does not show.
    for (int y = std::max(0, int(cy - radius * 4)); y < std::min(img.h, int(cy + radius * 4)); y++)
        for (int x = std::max(0, int(cx - radius * 4)); x < std::min(img.w, int(cx + radius * 4)); x++) {
            const float d = std::hypot(x - cx, y - cy) / radius;
            // A bright core with a long tail: the factor is 1.35 at the centre and about 0.15 at
            // one radius.
            const float k = strength * (std::exp(-d * d * 4) + 0.35f * std::exp(-d));
            img.at(x, y) = add_light(img.at(x, y), colour, k);
        }
}

void paint_campfire(image &img, float x, float ground)
{
    mask logs(img.w, img.h);
    const float l1x[] = {x - 11, x - 9, x + 10, x + 8}, l1y[] = {ground + 1, ground + 3, ground - 2, ground - 4};
    const float l2x[] = {x + 11, x + 9, x - 10, x - 8}, l2y[] = {ground + 1, ground + 3, ground - 2, ground - 4};
    cover_polygon(logs, l1x, l1y, 4);
    cover_polygon(logs, l2x, l2y, 4);
    paint(img, logs, 0, 0, hex(0x2a1608));
    // Ordered from the large dark tongues to the small pale ones, as each covers those before it;
    // the hot heart must come last.
    const struct {
        float dx, height, width;
        rgba colour;
    } tongues[] = {{-3, 14, 5, hex(0xe8561a)}, {3, 12, 4.5f, hex(0xe8561a)}, {0, 18, 6, hex(0xff8a24)},
                   {-1, 12, 3.5f, hex(0xffc440)}, {1, 8, 2.5f, hex(0xfff0a8)}};
    for (const auto &t : tongues) {
        // Each tongue needs an empty mask, or its colour would also repaint the tongues before it.
        mask flame(img.w, img.h);
        const float fx = x + t.dx, base = ground - 2;
        cover_ellipse(flame, fx, base - t.width * 0.6f, t.width, t.width * 0.8f);
        const float xs[] = {fx - t.width * 0.95f, fx + t.width * 0.95f, fx + t.width * 0.15f};
        const float ys[] = {base - t.width * 0.6f, base - t.width * 0.6f, base - t.height};
        cover_polygon(flame, xs, ys, 3);
        paint(img, flame, 0, 0, t.colour);
    }
    for (int i = 0; i < 9; i++) {
        const float sx = x + 14 * (random01(uint32_t(i), 1, 77) - 0.5f) * 2, sy = ground - 22 - 26 * random01(uint32_t(i), 2, 77);
        blend(img, int(sx), int(sy), hex(0xffc060), 0.5f + 0.5f * random01(uint32_t(i), 3, 77));
    }
    // Last, so that the glow also lights the logs, the flames and the ground around them.
    paint_glow(img, x, ground - 8, 16, hex(0xff8a30), 0.55f);
}


void paint_milky_way(image &img, float x0, float y0, float x1, float y1, float width, uint32_t seed)
{
    const float lx = x1 - x0, ly = y1 - y0, len = std::hypot(lx, ly);
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            // The cross product over the length is the distance from the line, here in widths;
            // squaring drops its sign. The line runs on past both points, which must differ or len
            // is 0.
            const float d = ((x - x0) * ly - (y - y0) * lx) / len / width;
            const float band = std::exp(-d * d) * (1 - smoothstep(0.35f, 0.7f, float(y) / img.h));
            if (band < 0.02f)
                continue;
            const float cloud = fbm2(x / 60.0f, y / 60.0f, 5, seed);
            img.at(x, y) = add_light(img.at(x, y), hex(0xb8b6e0), 0.16f * band * smoothstep(0.3f, 0.8f, cloud));
            // On the band's midline up to 3% of the pixels gain an extra star, fewer towards its
            // sides.
            if (random01(uint32_t(x), uint32_t(y), seed + 3) < 0.03f * band)
                blend(img, x, y, hex(0xf4f0ff), 0.3f + 0.5f * random01(uint32_t(x), uint32_t(y), seed + 4));
        }
}

void paint_cottage(image &img, float x, float ground, float size, rgba body)
{
    const float u = size / 20;  // drawn 20 units wide
    mask shape(img.w, img.h);
    const float wx[] = {x - 8 * u, x + 8 * u, x + 8 * u, x - 8 * u};
    const float wy[] = {ground + 2, ground + 2, ground - 9 * u, ground - 9 * u};
    cover_polygon(shape, wx, wy, 4);
    // The eaves overhang the walls by 2 units a side and start 1 unit below their top, so no seam
    // shows.
    const float rx[] = {x - 10 * u, x + 10 * u, x + 1 * u};
    const float ry[] = {ground - 8 * u, ground - 8 * u, ground - 19 * u};
    cover_polygon(shape, rx, ry, 3);
    // The chimney's foot, 12 units up, lies just under the roof, whose slope is still about 12.3
    // units high at the chimney's outer edge.
    const float cx[] = {x + 4 * u, x + 6.5f * u, x + 6.5f * u, x + 4 * u};
    const float cy[] = {ground - 12 * u, ground - 12 * u, ground - 19 * u, ground - 19 * u};
    cover_polygon(shape, cx, cy, 4);
    paint(img, shape, 0, 0, body);
    // The window: a warm square with a cross of glazing bars, glowing out into the night.
    mask pane(img.w, img.h);
    const float px[] = {x - 5 * u, x - 1 * u, x - 1 * u, x - 5 * u};
    const float py[] = {ground - 2 * u, ground - 2 * u, ground - 6 * u, ground - 6 * u};
    cover_polygon(pane, px, py, 4);
    paint(img, pane, 0, 0, hex(0xffc45a));
    mask bars(img.w, img.h);
    const float bx[] = {x - 3.25f * u, x - 2.75f * u, x - 2.75f * u, x - 3.25f * u};
    // Reusing the pane's own py here, and its px for the crossbar, makes the bars end exactly at
    // the window's edges.
    cover_polygon(bars, bx, py, 4);
    const float hy[] = {ground - 3.75f * u, ground - 3.75f * u, ground - 4.25f * u, ground - 4.25f * u};
    cover_polygon(bars, px, hy, 4);
    paint(img, bars, 0, 0, mix(body, hex(0xffc45a), 0.3f));
    paint_glow(img, x - 3 * u, ground - 4 * u, 6 * u, hex(0xffa040), 0.35f);
}
