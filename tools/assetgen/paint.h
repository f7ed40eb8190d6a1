// Coverage masks and anti-aliased shapes for the painted pictures (backgrounds, pointer, title).
#pragma once
#include "image.h"

#include <cstdint>
#include <functional>
#include <vector>

// Smooth value noise, 0..1, with features about one unit apart; fbm1 sums `octaves` of it at
// doubling frequency and halving weight. For ridgelines and other wobbly edges.
float noise1(float x, uint32_t seed);
float fbm1(float x, int octaves, uint32_t seed);
// The same in two dimensions, for clouds, mist and mottled surfaces.
float noise2(float x, float y, uint32_t seed);
float fbm2(float x, float y, int octaves, uint32_t seed);
// A reproducible pseudo-random value in 0..1 for the integers a, b.
float random01(uint32_t a, uint32_t b, uint32_t seed);

// A grey-level coverage map, 0 (empty) to 1 (full); reads outside it give 0.
struct mask {
    int w = 0, h = 0;
    std::vector<float> v;

    mask(int width, int height) : w(width), h(height), v(size_t(width) * height) {}
    float at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? v[size_t(y) * w + x] : 0.0f; }
    float &ref(int x, int y) { return v[size_t(y) * w + x]; }
};

// Adds to m the coverage of the region where inside(x, y) holds, in pixel units (pixel (i, j)
// spans [i, i+1) x [j, j+1)), sampled ss x ss times per pixel over the box x0..x1, y0..y1.
void cover(mask &m, int x0, int y0, int x1, int y1, const std::function<bool(float, float)> &inside,
           int ss = 4);
void cover_ellipse(mask &m, float cx, float cy, float rx, float ry);
// A convex or concave polygon by the even-odd rule; xs and ys hold n corners.
void cover_polygon(mask &m, const float *xs, const float *ys, int n);

// Grows a mask by `radius` pixels with a soft round edge: an outline or halo around a shape.
mask dilate(const mask &m, float radius);
// A blur of about `radius` pixels (three box passes, close to a Gaussian).
mask blur(const mask &m, int radius);

// A colour from 0xRRGGBB, opaque.
rgba hex(unsigned rgb);
// c lit by `light` with strength k: the light's colour added, as a glow adds to what it falls on.
rgba add_light(rgba c, rgba light, float k);

// Paints c over img with the mask's coverage; the mask's (0, 0) lands on img's (x, y).
void paint(image &img, const mask &m, int x, int y, rgba c);
