// Pieces of the painted night landscapes behind the title, the menu and the level screen.
#pragma once
#include "image.h"
#include "paint.h"

#include <cstdint>
#include <vector>

// The light of a scene: the moon (or a fire), its place, size and colour. Its colour also
// tints its halo and the rims of what it lights.
struct moon {
    float x, y, r;
    rgba light;
};

// A ridge of hills across the picture; everything below its skyline is filled.
struct hills {
    float base, amp, wave;  // mean skyline row, height of the swells, width of a swell in pixels
    rgba top, bottom;       // colour at the skyline and far below it
    uint32_t seed;
};

// A gnome silhouette: where it stands, its height to the hat's tip in pixels, +1 facing
// right or -1 left, and how far its boots are apart (0..1).
struct gnome_pose {
    float x, size, facing, stride;
};

// Night sky: zenith-to-horizon gradient, a dusky band at the horizon, the moon with its halo,
// and stars (star_density: the share of pixels that hold one) thinning towards the hills.
void paint_sky(image &img, rgba zenith, rgba horizon, rgba dusk, const moon &m, float star_density, uint32_t seed);
// A faint band of the Milky Way from (x0, y0) to (x1, y1), `width` pixels wide.
void paint_milky_way(image &img, float x0, float y0, float x1, float y1, float width, uint32_t seed);

// The skyline row of the hills at column x.
float skyline(const hills &h, float x);
// Fills below the skyline with the hills' gradient, rimmed on the slopes facing the light.
void paint_hills(image &img, const hills &h, const moon &m, float rim);
// A bank of mist lying along a row, `thickness` pixels deep, torn into wisps.
void paint_mist(image &img, float row, float thickness, float strength, rgba colour, uint32_t seed);
// Pointed and bushy trees standing on the hills' skyline.
void paint_trees(image &img, const hills &h, int count, float height, rgba colour, uint32_t seed);

// Adds one gnome's silhouette, standing at (x, ground), to a mask.
void cover_gnome(mask &m, float x, float ground, float size, float facing, float stride);
// Gnomes standing on the hills' skyline, dark, rimmed by the light; a close fire also warms
// their fronts (`warmth` 0..1).
void paint_gnomes(image &img, const hills &h, const std::vector<gnome_pose> &flock, rgba body, const moon &m,
                  float warmth = 0);

// A cottage of `size` pixels' width standing at (x, ground): walls, a steep roof and a
// chimney, dark, with one lit window.
void paint_cottage(image &img, float x, float ground, float size, rgba body);

// A warm light (a lantern, a window) with a wide soft glow, added to the picture.
void paint_glow(image &img, float cx, float cy, float radius, rgba colour, float strength);
// A small campfire on the ground at x: crossed logs, tongues of flame, sparks and its glow.
void paint_campfire(image &img, float x, float ground);
