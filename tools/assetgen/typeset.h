// Text set with FreeType into coverage masks: the game font's glyphs and the title lettering.
#pragma once
#include "paint.h"

#include <string>

// The face every text of the game is set in.
constexpr const char *GAME_FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct typeface;

// Opens the face at a size in pixels (the em height); exits with a message on failure.
typeface *open_typeface(const char *path, int pixel_size);
void close_typeface(typeface *t);

// Pixels above and below the baseline that every glyph of the face fits in, rounded outwards.
int type_ascent(const typeface *t);
int type_descent(const typeface *t);

// One glyph: its coverage, where the coverage's top-left lies relative to the pen position on
// the baseline (left to the right, top upwards), and how far the pen then moves.
struct glyph {
    mask cov{0, 0};
    int left = 0, top = 0, advance = 0;
};
glyph render_glyph(typeface *t, char c);

// A whole line of text with kerning; `baseline` receives the row of the baseline in the mask.
mask render_line(typeface *t, const std::string &text, int &baseline);
