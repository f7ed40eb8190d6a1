// Helpers for tests of what a scene draws: a small colour font and frame comparisons.
#include "game_draw_text.h"

// Builds a two-tone font on a sheet and measures bitmaps pixel by pixel. The built-in glyphs are 8
// wide, and the ninth cell column leaves room for a shadow beside a glyph's last pixel.
constexpr int CELL_W = 9, CELL_H = 8, PER_ROW = 16;
constexpr int FIRST = ' ', LAST = '~';

// The first call draws with the global font as it stands, so that must still be the 8x8 one; later
// calls return the kept font before reading it.
FONT *test_colour_font()
{
    static FONT *made = nullptr;
    if (made)
        return made;
    // The grid layout the library reads: glyph cells of index 0 framed by lines of index 255.
    const int rows = (LAST - FIRST + PER_ROW) / PER_ROW;
    // Rows round up: (94 + 16) / 16 gives 6 for 95 glyphs.
    BITMAP *sheet = create_bitmap_ex(8, 1 + PER_ROW * (CELL_W + 1), 1 + rows * (CELL_H + 1));
    clear_to_color(sheet, 255);
    for (int c = FIRST; c <= LAST; c++) {
        const int x = 1 + (c - FIRST) % PER_ROW * (CELL_W + 1);
        const int y = 1 + (c - FIRST) / PER_ROW * (CELL_H + 1);
        rectfill(sheet, x, y, x + CELL_W - 1, y + CELL_H - 1, 0);
        const char text[2] = {char(c), 0};
        textout_ex(sheet, font, text, x, y, 32, -1);
        for (int py = y; py < y + CELL_H; py++)
            for (int px = x + CELL_W - 1; px > x; px--)
                if (getpixel(sheet, px, py) == 0 && getpixel(sheet, px - 1, py) == 32)
                    putpixel(sheet, px, py, 16);
    }
    made = grab_font_from_bitmap(sheet);
    destroy_bitmap(sheet);
    return made;
}

int different_pixels(BITMAP *a, BITMAP *b)
{
    int n = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
}

// Both corners are inclusive. A black pixel adds nothing, so 0 means the rectangle is empty.
int channels_in(BITMAP *bmp, int x0, int y0, int x1, int y1)
{
    int seen = 0;
    for (int y = y0; y <= y1; y++) {
        for (int x = x0; x <= x1; x++) {
            const int c = getpixel(bmp, x, y);
            seen |= (getr(c) ? RED : 0) | (getg(c) ? GREEN : 0) | (getb(c) ? BLUE : 0);
        }
    }
    return seen;
}
