// contactsheet WORK_DIR OUT.png: every tile picture, the 64 gnome frames, the pointer and the
// font from the datafile's work folder on one sheet, so the art can be judged without playing.
#define ALLEGRO_NO_MAGIC_MAIN
#include "png.h"

#include "data/datafile_object.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

constexpr int SHEET_W = 1120;
constexpr int MARGIN = 16;

std::string work;
int background, ink, faint;

// A picture in its full frame (at least 256 x 256): one stored tight goes back to the place
// its record names, as the game puts it.
BITMAP *load(const std::string &name)
{
    const std::string path = work + "/" + name;
    picture_place at;
    BITMAP *b = load_tga_object(path.c_str(), TILE_LIMIT, get_color_conversion(), &at);
    if (!b) {
        std::fprintf(stderr, "contactsheet: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    BITMAP *full = create_bitmap(std::max(256, int(at.full_w)), std::max(256, int(at.full_h)));
    clear_to_color(full, bitmap_mask_color(full));
    blit(b, full, 0, 0, at.x, at.y, b->w, b->h);
    destroy_bitmap(b);
    return full;
}

// Bounding box of the pixels that are not mask-coloured.
void visible_box(BITMAP *b, int &x0, int &y0, int &x1, int &y1)
{
    x0 = b->w, y0 = b->h, x1 = -1, y1 = -1;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y) != bitmap_mask_color(b)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
}

void heading(BITMAP *sheet, int &y, const char *text)
{
    y += 8;
    textout_ex(sheet, font, text, MARGIN, y, ink, -1);
    hline(sheet, MARGIN, y + 11, SHEET_W - MARGIN, faint);
    y += 20;
}

struct extent {
    int w, h;
};

// A picture cropped to its visible box, scaled, with its name under it; returns the space used.
extent show(BITMAP *sheet, const char *name, int x, int y, int zoom)
{
    BITMAP *b = load(name);
    int x0, y0, x1, y1;
    visible_box(b, x0, y0, x1, y1);
    const int w = (x1 - x0 + 1) * zoom, h = (y1 - y0 + 1) * zoom;
    BITMAP *crop = create_bitmap(w, h);
    stretch_blit(b, crop, x0, y0, x1 - x0 + 1, y1 - y0 + 1, 0, 0, w, h);
    draw_sprite(sheet, crop, x, y);
    textout_ex(sheet, font, name, x, y + h + 4, ink, -1);
    destroy_bitmap(crop);
    destroy_bitmap(b);
    return {std::max(w, text_length(font, name)), h + 16};
}

// A row of pictures from the left margin; moves y below the tallest.
void show_row(BITMAP *sheet, int &y, std::initializer_list<const char *> names, int zoom)
{
    int x = MARGIN, h = 0;
    for (const char *name : names) {
        const extent e = show(sheet, name, x, y, zoom);
        x += e.w + 24;
        h = std::max(h, e.h);
    }
    y += h + 8;
}

void tiles(BITMAP *sheet, int &y)
{
    heading(sheet, y, "Tile pictures (cropped to their visible pixels)");
    show_row(sheet, y, {"grass.tga", "water1.tga", "water2.tga", "water3.tga", "water4.tga", "trap.tga"}, 1);
    show_row(sheet, y, {"block.tga", "exit.tga"}, 1);
    show_row(sheet, y, {"beacon.tga", "barrier.tga", "mouse.tga"}, 2);
}

// Ground blocks laid side by side as the game lays them, to show the seams.
void tiled(BITMAP *sheet, int &y)
{
    heading(sheet, y, "Ground blocks laid together (4 x 4 blocks, water 1-4 in the middle)");
    const char *kinds[4][4] = {{"grass.tga", "grass.tga", "grass.tga", "exit.tga"},
                               {"grass.tga", "water1.tga", "water2.tga", "grass.tga"},
                               {"grass.tga", "water4.tga", "water3.tga", "grass.tga"},
                               {"trap.tga", "grass.tga", "grass.tga", "grass.tga"}};
    // Room above the top block for what rises out of it.
    const int left = MARGIN + 40, top = y + 4 * 32 + 40;
    for (int by = 0; by < 4; by++)
        for (int bx = 0; bx < 4; bx++) {
            BITMAP *b = load(kinds[by][bx]);
            // Block (bx, by) has its left corner at (bx + by) * 64, (by - bx) * 32.
            draw_sprite(sheet, b, left + (bx + by) * 64 - 64, top + (by - bx) * 32 - 128);
            destroy_bitmap(b);
        }
    BITMAP *block = load("block.tga");
    draw_sprite(sheet, block, left + 7 * 64 + 64, top - 128 + 32);
    destroy_bitmap(block);
    y = top + 4 * 32 + 8;
}

void gnomes(BITMAP *sheet, int &y)
{
    heading(sheet, y, "Gnome frames, 2x: rows step 0-7, columns dir 0-7 (right, up-right, up, ... down-right)");
    constexpr int cell = 96, zoom = 2;
    const int left = MARGIN + 56;
    for (int d = 0; d < 8; d++)
        textprintf_ex(sheet, font, left + d * cell + 28, y, ink, -1, "dir %d", d);
    y += 12;
    for (int s = 0; s < 8; s++) {
        textprintf_ex(sheet, font, MARGIN, y + cell / 2, ink, -1, "step %d", s);
        for (int d = 0; d < 8; d++) {
            char name[16];
            std::snprintf(name, sizeof name, "gnome%02d.tga", s * 8 + d);
            BITMAP *b = load(name);
            const int x = left + d * cell;
            rect(sheet, x, y, x + cell - 2, y + cell - 2, faint);
            // The cell centre (80, 84) lands in the middle of the box, a little low.
            BITMAP *part = create_bitmap(cell / zoom, cell / zoom);
            blit(b, part, 80 - cell / zoom / 2, 84 - cell / zoom + 12, 0, 0, part->w, part->h);
            BITMAP *big = create_bitmap(cell, cell);
            stretch_blit(part, big, 0, 0, part->w, part->h, 0, 0, cell, cell);
            putpixel(sheet, x + cell / 2, y + cell - 24, faint);
            draw_sprite(sheet, big, x, y);
            destroy_bitmap(big);
            destroy_bitmap(part);
            destroy_bitmap(b);
        }
        y += cell;
    }
    y += 8;
}

void glyphs(BITMAP *sheet, int &y)
{
    heading(sheet, y, "Font sheet (glyph values 1-32 as grey, grid lines dim) and text in the game font");
    set_color_conversion(COLORCONV_NONE);
    BITMAP *pcx = load_bitmap((work + "/font.pcx").c_str(), nullptr);
    set_color_conversion(COLORCONV_TOTAL | COLORCONV_KEEP_TRANS);
    if (!pcx) {
        std::fprintf(stderr, "contactsheet: cannot read %s/font.pcx\n", work.c_str());
        std::exit(1);
    }
    // Wrap the one-row sheet into lines that fit the page.
    const int span = SHEET_W - 2 * MARGIN;
    for (int from = 0; from < pcx->w; from += span) {
        for (int py = 0; py < pcx->h; py++)
            for (int px = from; px < std::min(pcx->w, from + span); px++) {
                const int v = getpixel(pcx, px, py);
                const int c = v == 0 ? makecol(0, 0, 0) : v > 32 ? faint : makecol(v * 255 / 32, v * 255 / 32, v * 255 / 32);
                putpixel(sheet, MARGIN + px - from, y + py, c);
            }
        y += pcx->h + 4;
    }
    destroy_bitmap(pcx);

    DATAFILE *fd = load_datafile((work + "/font.dat").c_str());
    if (fd && fd[0].type == DAT_FONT) {
        PALETTE ramp;
        for (int i = 0; i < 256; i++) {
            const unsigned char v = (unsigned char)(std::min(i, 32) * 63 / 32);
            ramp[i] = {v, (unsigned char)(v * 7 / 8), (unsigned char)(v * 5 / 8), 0};
        }
        select_palette(ramp);
        textout_ex(sheet, (FONT *)fd[0].dat, "Saved 200 of 256, lost 12. Level 3: The Sunken Meadow  0123456789",
                   MARGIN, y + 6, -1, -1);
        y += text_height((FONT *)fd[0].dat) + 12;
        unload_datafile(fd);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: contactsheet WORK_DIR OUT.png\n");
        return 2;
    }
    work = argv[1];
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0)
        return 1;
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL | COLORCONV_KEEP_TRANS);
    BITMAP *sheet = create_bitmap(SHEET_W, 2000);
    background = makecol(74, 82, 70);
    ink = makecol(230, 226, 210);
    faint = makecol(110, 118, 104);
    clear_to_color(sheet, background);
    int y = MARGIN;
    textout_ex(sheet, font, "Marrowdale: generated art", MARGIN, y, ink, -1);
    y += 12;
    tiles(sheet, y);
    tiled(sheet, y);
    gnomes(sheet, y);
    glyphs(sheet, y);
    if (!write_png(argv[2], sheet, y + MARGIN)) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
