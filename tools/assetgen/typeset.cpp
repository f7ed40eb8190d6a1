// FreeType glyph rendering into coverage masks.
#include "typeset.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Turns characters into coverage masks through a FreeType library and face kept together in one
// heap object. open_typeface creates that object and close_typeface ends it; the calls between
// them share its face. render_glyph loads a character into the face's glyph slot and copies the
// result out, so render_line can collect many glyphs before it sizes and fills the mask of the
// line.
struct typeface {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

typeface *open_typeface(const char *path, int pixel_size)
{
    auto *t = new typeface;
    // FreeType returns 0 for success, so the chain stops at the first failure and no call uses a
    // handle that was not made.
    if (FT_Init_FreeType(&t->lib) || FT_New_Face(t->lib, path, 0, &t->face) ||
        FT_Set_Pixel_Sizes(t->face, 0, FT_UInt(pixel_size))) {
        std::fprintf(stderr, "assetgen: cannot open the face %s\n", path);
        std::exit(1);
    }
    return t;
}

void close_typeface(typeface *t)
{
    // The face goes first, because closing the library also destroys the faces still open in it.
    FT_Done_Face(t->face);
    FT_Done_FreeType(t->lib);
    delete t;
}

// Metrics are 26.6 fixed point.
int type_ascent(const typeface *t) { return int((t->face->size->metrics.ascender + 63) >> 6); }
// The descender is negative below the baseline, hence the sign. Adding 63 before the shift rounds
// up: 641 (just over 10 pixels) gives 704 >> 6 = 11.
int type_descent(const typeface *t) { return int((-t->face->size->metrics.descender + 63) >> 6); }

glyph render_glyph(typeface *t, char c)
{
    // Without the unsigned cast, a char above 127 could turn negative and become a huge character
    // code.
    if (FT_Load_Char(t->face, FT_ULong((unsigned char)c), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) {
        std::fprintf(stderr, "assetgen: no glyph for '%c'\n", c);
        std::exit(1);
    }
    const FT_GlyphSlot slot = t->face->glyph;
    const FT_Bitmap &bm = slot->bitmap;
    glyph g;
    g.cov = mask(int(bm.width), int(bm.rows));
    for (int y = 0; y < g.cov.h; y++)
        for (int x = 0; x < g.cov.w; x++)
            g.cov.ref(x, y) = bm.buffer[y * bm.pitch + x] / 255.0f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // Adding half a pixel (32) rounds to the nearest: 600 gives 632 >> 6 = 9.
    g.advance = int((slot->advance.x + 32) >> 6);
    return g;
}

mask render_line(typeface *t, const std::string &text, int &baseline)
{
    // Pen positions first, so the mask can be sized to the ink.
    std::vector<glyph> glyphs;
    std::vector<int> pen;
    int x = 0, prev = 0;
    for (char c : text) {
        const FT_UInt index = FT_Get_Char_Index(t->face, FT_ULong((unsigned char)c));
        if (prev && FT_HAS_KERNING(t->face)) {
            FT_Vector k;
            FT_Get_Kerning(t->face, FT_UInt(prev), index, FT_KERNING_DEFAULT, &k);
            x += int((k.x + 32) >> 6);
        }
        glyphs.push_back(render_glyph(t, c));
        pen.push_back(x);
        x += glyphs.back().advance;
        prev = int(index);
    }
    // Ink may start left of the pen or end past the last advance, so both bounds widen. With a
    // first glyph at left = -1, the bound becomes -1 and its ox is 0 - 1 + 1 = 0.
    int left = 0, right = x;
    for (size_t i = 0; i < glyphs.size(); i++) {
        left = std::min(left, pen[i] + glyphs[i].left);
        right = std::max(right, pen[i] + glyphs[i].left + glyphs[i].cov.w);
    }
    baseline = type_ascent(t);
    mask out(right - left, baseline + type_descent(t));
    for (size_t i = 0; i < glyphs.size(); i++) {
        const glyph &g = glyphs[i];
        const int ox = pen[i] + g.left - left, oy = baseline - g.top;
        // Neighbouring glyph boxes can overlap; the maximum keeps the ink of both.
        for (int y = 0; y < g.cov.h; y++)
            for (int gx = 0; gx < g.cov.w; gx++)
                if (ox + gx >= 0 && oy + y >= 0 && ox + gx < out.w && oy + y < out.h)
                    out.ref(ox + gx, oy + y) = std::max(out.ref(ox + gx, oy + y), g.cov.at(gx, y));
    }
    return out;
}
