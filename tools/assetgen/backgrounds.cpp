// The title, menu and level screen backgrounds: night landscapes of Marrowdale, 640x480.
#include "assetgen.h"
#include "help_card.h"
#include "image.h"
#include "landscape.h"
#include "paint.h"
#include "shade.h"
#include "typeset.h"

#include <cmath>
#include <vector>

namespace {

constexpr int W = 640, H = 480;

// Darkens a soft oval where the screens write text, so that green, red and grey letters read
// on it; the falloff is wide enough that the eye sees no edge.
void calm(image &img, float cx, float cy, float rx, float ry, float strength)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const float u = (x - cx) / rx, v = (y - cy) / ry;
            const float k = 1 - strength * (1 - smoothstep(0.5f, 2.0f, u * u + v * v));
            rgba &c = img.at(x, y);
            c = {c.r * k, c.g * k, c.b * k, 1};
        }
}

// A soft darkening towards the corners that holds the eye in the middle.
void vignette(image &img, float strength)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const float u = (x - img.w / 2.0f) / (img.w / 2.0f), v = (y - img.h / 2.0f) / (img.h / 2.0f);
            const float k = 1 - strength * smoothstep(0.5f, 1.6f, u * u + v * v);
            rgba &c = img.at(x, y);
            c = {c.r * k, c.g * k, c.b * k, 1};
        }
}

// The game's name in big golden letters with a dark outline, a drop shadow and a soft glow.
void paint_title(image &img, const char *text, int centre_y)
{
    typeface *t = open_typeface(GAME_FACE, 84);
    int baseline = 0;
    const mask letters = render_line(t, text, baseline);
    close_typeface(t);
    constexpr int PAD = 24;
    mask ink(letters.w + 2 * PAD, letters.h + 2 * PAD);
    for (int y = 0; y < letters.h; y++)
        for (int x = 0; x < letters.w; x++)
            ink.ref(x + PAD, y + PAD) = letters.at(x, y);
    const mask outline = dilate(ink, 3.0f);
    const mask shadow = blur(dilate(ink, 2.0f), 6);
    const mask halo = blur(dilate(ink, 4.0f), 18);
    const int ox = (img.w - ink.w) / 2, oy = centre_y - ink.h / 2;
    paint(img, halo, ox, oy, {1.0f, 0.72f, 0.35f, 0.35f});
    paint(img, shadow, ox + 5, oy + 6, {0, 0, 0.02f, 0.75f});
    paint(img, outline, ox, oy, hex(0x1a0d06));
    // Gold, pale at the top of the letters and deep amber at their feet, with a bright bevel
    // along the upper edges.
    const int top = PAD + baseline - 62, bottom = PAD + baseline;
    for (int y = 0; y < ink.h; y++)
        for (int x = 0; x < ink.w; x++) {
            const float a = ink.at(x, y);
            if (a <= 0)
                continue;
            const float t01 = clamp01(float(y - top) / (bottom - top));
            rgba c = mix(hex(0xfff2b0), hex(0xe0901c), t01);
            if (t01 > 0.55f)
                c = mix(c, hex(0xb35a12), (t01 - 0.55f) * 1.2f);
            const float edge = clamp01(a - ink.at(x, y - 2));
            c = mix(c, hex(0xfffbe8), 0.7f * edge);
            blend(img, ox + x, oy + y, c, a);
        }
}

void make_title(image &img)
{
    const moon m = {512, 232, 24, hex(0xf6efcf)};
    paint_sky(img, hex(0x04061a), hex(0x2a2a5e), hex(0x6a3f64), m, 0.006f, 1);
    const hills far = {300, 34, 260, hex(0x39407a), hex(0x2a2f5e), 11};
    const hills mid = {350, 30, 190, hex(0x242a55), hex(0x1a1f42), 12};
    const hills near = {404, 22, 230, hex(0x141a38), hex(0x0d1128), 13};
    const hills front = {452, 14, 160, hex(0x0a0d1f), hex(0x05060f), 14};
    paint_hills(img, far, m, 0.25f);
    paint_mist(img, 318, 16, 0.35f, hex(0x8a8fc0), 21);
    paint_trees(img, mid, 14, 26, hex(0x232951), 31);
    paint_hills(img, mid, m, 0.18f);
    paint_mist(img, 372, 14, 0.3f, hex(0x7479aa), 22);
    paint_hills(img, near, m, 0.22f);
    // The flock climbing the near ridge behind their leader's lantern.
    const std::vector<gnome_pose> flock = {{118, 40, 1, 0.8f}, {160, 37, 1, 0.1f}, {198, 39, 1, 0.6f},
                                           {238, 36, 1, 0.3f}, {276, 38, 1, 0.9f}, {314, 35, 1, 0.2f},
                                           {352, 37, 1, 0.7f}, {404, 44, 1, 0.4f}};
    paint_gnomes(img, near, flock, hex(0x0b0e20), m);
    paint_glow(img, 404 + 13, skyline(near, 404) - 18, 10, hex(0xffb450), 0.9f);
    paint_cottage(img, 574, skyline(near, 574) + 3, 46, hex(0x0b0e20));
    paint_hills(img, front, m, 0.1f);
    vignette(img, 0.45f);
    paint_title(img, "Marrowdale", 120);
}

void make_menu(image &img)
{
    // A misty valley before dawn: the moon in the corner, a campfire in the dale. The three
    // text rows (top, middle, bottom) lie on open sky and on the dark front slope; the card of
    // controls fills the sky between the first two.
    const moon m = {598, 44, 16, hex(0xdfe6f2)};
    paint_sky(img, hex(0x050a18), hex(0x1a2f4a), hex(0x35435e), m, 0.005f, 2);
    const hills far = {304, 30, 300, hex(0x2b4463), hex(0x1f3350), 41};
    const hills mid = {350, 28, 220, hex(0x1b2d47), hex(0x132238), 42};
    const hills near = {404, 24, 170, hex(0x0f1a2c), hex(0x0a121f), 43};
    const hills front = {450, 14, 140, hex(0x070c16), hex(0x03060b), 44};
    paint_hills(img, far, m, 0.2f);
    paint_mist(img, 318, 18, 0.45f, hex(0x93a8c2), 51);
    paint_trees(img, mid, 22, 24, hex(0x1b2d47), 61);
    paint_hills(img, mid, m, 0.15f);
    paint_mist(img, 366, 18, 0.5f, hex(0x8196b2), 52);
    paint_trees(img, near, 10, 34, hex(0x0f1a2c), 62);
    paint_hills(img, near, m, 0.18f);
    paint_mist(img, 414, 10, 0.25f, hex(0x6d7f99), 53);
    paint_hills(img, front, m, 0.08f);
    // Gnomes resting round a fire on the front slope, clear of the bottom line of text.
    const float fire_x = 540, fire_y = skyline(front, 540) + 4;
    const std::vector<gnome_pose> resting = {{508, 42, 1, 0}, {574, 40, -1, 0.2f}, {606, 34, -1, 0.6f}};
    paint_gnomes(img, front, resting, hex(0x05080f), {fire_x, fire_y - 10, 4, hex(0xffa040)}, 1);
    paint_campfire(img, fire_x, fire_y);
    vignette(img, 0.5f);
    calm(img, 320, 248, 240, 60, 0.2f);
    paint_help_card(img, 72, 40, 568, 214, true);
}

void make_level(image &img)
{
    // A clear night over the dale: the moon high on the right, the Milky Way, and the flock
    // setting off with a lantern. Results, heading and figures lie on open sky.
    const moon m = {580, 64, 22, hex(0xf3ecd2)};
    paint_sky(img, hex(0x03051a), hex(0x1a2250), hex(0x2c2f62), m, 0.006f, 3);
    paint_milky_way(img, 40, 360, 520, 0, 46, 4);
    const hills far = {352, 24, 280, hex(0x2c3468), hex(0x212853), 71};
    const hills mid = {392, 22, 200, hex(0x1a2048), hex(0x131838), 72};
    const hills near = {438, 16, 180, hex(0x0e1230), hex(0x080b1e), 73};
    paint_hills(img, far, m, 0.22f);
    paint_mist(img, 364, 12, 0.3f, hex(0x7c84b8), 81);
    paint_trees(img, mid, 16, 22, hex(0x1a2048), 91);
    paint_hills(img, mid, m, 0.16f);
    paint_hills(img, near, m, 0.2f);
    const std::vector<gnome_pose> flock = {{262, 34, -1, 0.7f}, {300, 32, -1, 0.2f}, {336, 35, -1, 0.9f},
                                           {372, 31, -1, 0.4f}, {406, 33, -1, 0.1f}, {216, 38, -1, 0.5f}};
    paint_gnomes(img, near, flock, hex(0x080b1c), m);
    paint_glow(img, 216 - 12, skyline(near, 216) - 16, 9, hex(0xffb450), 0.85f);
    vignette(img, 0.45f);
    calm(img, 320, 90, 260, 90, 0.3f);
    calm(img, 320, 280, 330, 50, 0.3f);
    // Below the card's figures, which end four rows under the middle of the screen.
    paint_help_card(img, 72, 326, 568, 466, false);
}

// The game shows these pictures in 16-bit colour, where the conversion truncates each channel
// to 5 or 6 bits and smooth skies would break into rings. Noise of one step of those bits,
// added before the truncation, dithers it without shifting the mean.
void dither_for_16_bit(image &img)
{
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            rgba &c = img.at(x, y);
            c.r = clamp01(c.r + random01(uint32_t(x), uint32_t(y), 901) * 8 / 255.0f);
            c.g = clamp01(c.g + random01(uint32_t(x), uint32_t(y), 902) * 4 / 255.0f);
            c.b = clamp01(c.b + random01(uint32_t(x), uint32_t(y), 903) * 8 / 255.0f);
        }
}

}  // namespace

void make_backgrounds(const std::string &dir)
{
    const struct {
        const char *name;
        void (*make)(image &);
    } pictures[] = {{"title", make_title}, {"menu", make_menu}, {"level", make_level}};
    for (const auto &p : pictures) {
        image img(W, H);
        p.make(img);
        dither_for_16_bit(img);
        keep_16_bit_colour(img);
        save_tga(dir + "/" + p.name + ".tga", img);
    }
}

