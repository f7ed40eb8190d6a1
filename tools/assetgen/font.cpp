// The game font: DejaVu Sans Bold set by FreeType into an 8-bit glyph sheet for the dat tool.
#include "assetgen.h"
#include "image.h"
#include "typeset.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int FONT_PX = 14;            // em size; with the rim the line is 19 pixels high
constexpr unsigned char GRID = 255;    // the sheet's cell separator, read from its top-left pixel
constexpr int FULL = 32;               // the brightest glyph value; 0 is transparent

struct cell {
    int w = 0;
    std::vector<unsigned char> px;  // w x height glyph values
};

// One character's cell: the anti-aliased glyph, rising from 1 to 32 with its coverage, over a
// one-pixel rim of value 1, which every text palette maps to near black, so that text stays
// readable on light ground too.
cell make_cell(typeface *t, char c, int height)
{
    const glyph g = render_glyph(t, c);
    const int ascent = type_ascent(t);
    // The cell spans the pen's advance and the inked box with its rim, whichever is wider, less
    // one trailing column: the next cell's leading rim already parts the two inks, and without
    // kerning a full rim on both sides spaces the letters out too much.
    const int from = std::min(0, g.left - 1);
    const int to = std::max(g.left + g.cov.w, std::max(g.advance, g.left + g.cov.w + 1) - 1);
    cell out;
    out.w = to - from;
    out.px.assign(size_t(out.w) * height, 0);

    mask ink(out.w, height);
    const int ox = g.left - from, oy = 1 + ascent - g.top;
    for (int y = 0; y < g.cov.h; y++)
        for (int x = 0; x < g.cov.w; x++)
            if (oy + y >= 0 && oy + y < height)
                ink.ref(ox + x, oy + y) = g.cov.at(x, y);
    // The rim rings every pixel that carries any ink, diagonals included, so that even the
    // faint edge of a thin stroke is set off from the ground.
    mask inked(out.w, height);
    for (size_t i = 0; i < ink.v.size(); i++)
        inked.v[i] = ink.v[i] > 0.08f ? 1.0f : 0.0f;
    const mask rim = dilate(inked, 1.5f);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < out.w; x++) {
            const float c = ink.at(x, y);
            if (rim.at(x, y) < 0.5f && c <= 0)
                continue;
            out.px[size_t(y) * out.w + x] = (unsigned char)(1 + std::lround((FULL - 1) * std::pow(c, 0.8f)));
        }
    return out;
}

}  // namespace

void make_font_sheet(const std::string &dir)
{
    typeface *t = open_typeface(GAME_FACE, FONT_PX);
    const int height = type_ascent(t) + type_descent(t) + 2;
    std::vector<cell> cells;
    int width = 1;
    for (int c = 32; c <= 126; c++) {
        cells.push_back(make_cell(t, char(c), height));
        width += cells.back().w + 1;
    }
    close_typeface(t);

    // One row of cells, each framed by grid lines: the layout the dat tool's font grabber scans.
    indexed sheet(width, height + 2);
    std::fill(sheet.px.begin(), sheet.px.end(), GRID);
    int x0 = 1;
    for (const cell &c : cells) {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < c.w; x++)
                sheet.at(x0 + x, 1 + y) = c.px[size_t(y) * c.w + x];
        x0 += c.w + 1;
    }
    // A grey ramp, so the sheet can be looked at; the game maps the values through its own palettes.
    for (int i = 0; i <= FULL; i++)
        sheet.palette[i][0] = sheet.palette[i][1] = sheet.palette[i][2] = (unsigned char)(i * 255 / FULL);
    sheet.palette[GRID][0] = 255, sheet.palette[GRID][2] = 255;
    save_pcx(dir + "/font.pcx", sheet);
}
