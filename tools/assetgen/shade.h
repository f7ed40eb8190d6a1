// Shared helpers of the tile and gnome painters: small vector maths, periodic noise, the
// isometric diamonds the pictures are anchored on, and colour mixing.
#pragma once
#include "image.h"

#include "render/picture_anchor.h"

#include <cstdint>

struct vec3 {
    float x = 0, y = 0, z = 0;
};
inline vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3 operator*(vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(vec3 a);
vec3 normalize(vec3 a);

// Light for every picture: from the top-left of the screen, above and slightly in front.
// Screen-aligned frame: x right, y up, z away from the viewer.
vec3 light_dir();
// Brightness of a surface facing `normal` (any length): `ambient` plus the direct light.
float face_light(vec3 normal, float ambient);
// Normals of the two visible sides of anything standing on a diamond.
constexpr vec3 LEFT_SIDE = {-1, 0, -1}, RIGHT_SIDE = {1, 0, -1}, UP = {0, 1, 0};

// Value noise on a lattice that repeats every `period` cells in both axes, so a texture
// sampled in map coordinates tiles with itself. Result 0..1.
float tiled_noise(float u, float v, int period, uint32_t seed);
// A few octaves of tiled_noise; each octave doubles the lattice and keeps it periodic.
float tiled_fbm(float u, float v, int period, int octaves, uint32_t seed);
// Hash of integers to 0..1, for placing details reproducibly.
float hash01(uint32_t a, uint32_t b, uint32_t seed);


// Map coordinates, in cells, of the centre of pixel (px, py) of a picture whose diamond's
// left corner lies at (left_x, TILE_FRAME_CENTRE): the continuous inverse of the isometric layout.
void pixel_to_map(int px, int py, int left_x, float &mx, float &my);
// Whether pixel (px, py) belongs to the diamond of `cells` x `cells` map cells whose left
// corner lies at (left_x, TILE_FRAME_CENTRE); exactly the union of the cells' own diamonds.
bool in_diamond(int px, int py, int left_x, int cells);
// Half the diamond's height at horizontal offset a from its left corner (0 outside).
int diamond_half(int a, int cells);

rgba mix(rgba a, rgba b, float t);
rgba scale(rgba c, float s);  // brightness, alpha kept
rgba rgb(float r, float g, float b);
float clamp01(float v);
float smoothstep(float e0, float e1, float v);
