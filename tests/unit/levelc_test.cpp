// The level compiler: broken sources are refused with their place, good ones load as indices,
// and the level loader reads those back as the cells the source drew.
#include "levelsrc.h"

#include "folders.h"
#include "seam_script.h"

#include "world/level_legend.h"
#include "world/level_load.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// A valid source: grass everywhere, the start at column 5 of map row 7, one of each other kind.
std::string good_source()
{
    std::string rows[MAP_PICTURE_SIDE];
    for (auto &r : rows)
        r.assign(MAP_PICTURE_SIDE, '.');
    rows[7][5] = 'S';
    rows[0][1] = '~';
    rows[0][2] = '#';
    rows[0][3] = 'E';
    rows[0][4] = '_';
    rows[0][5] = '^';
    rows[63][63] = '~';
    std::string text = "; a comment line is skipped\n";
    for (auto &r : rows)
        text += r + "\n";
    return text;
}

std::string parse_error(const std::string &text)
{
    static level_map map;
    char err[256] = "";
    const bool ok = parse_level_source("lvl.txt", text.data(), text.size(), &map, err, sizeof err);
    return ok ? "ok" : err;
}

// The good source with `cut` characters at source line `line`, column `col` (1-based)
// replaced by `repl`.
std::string patched(int line, int col, std::size_t cut, const std::string &repl)
{
    std::string text = good_source();
    std::size_t pos = 0;
    for (int l = 1; l < line; l++)
        pos = text.find('\n', pos) + 1;
    return text.replace(pos + col - 1, cut, repl);
}

TEST(LevelSource, RefusesBrokenSourcesNamingTheirPlace)
{
    std::string text = good_source();
    struct { const char *what; std::string text; const char *message; } cases[] = {
        {"tab", patched(3, 1, 1, "\t"), "lvl.txt:3:1: unknown character 0x09"},
        {"unknown character", patched(10, 17, 1, "x"), "lvl.txt:10:17: unknown character 'x'"},
        {"second start", patched(40, 64, 1, "S"), "lvl.txt:40:64: second start 'S' (the first is at line 9, column 6)"},
        {"no start", patched(9, 6, 1, "."), "lvl.txt:66:1: no start 'S' in the map"},
        {"short line", patched(12, 40, 0, "\n"), "lvl.txt:12:40: line is 39 characters long, not 64"},
        {"long line", patched(30, 64, 0, "_"), "lvl.txt:30:65: line is 65 characters long, not 64"},
        {"missing line", text.substr(0, text.size() - 65), "lvl.txt:65:1: 63 map lines, not 64"},
        {"extra line", text + std::string(64, '.') + "\n", "lvl.txt:66:1: more than 64 map lines"},
    };
    for (auto &c : cases)
        EXPECT_EQ(parse_error(c.text), c.message) << c.what;
    EXPECT_EQ(parse_error(text), "ok");
}

TEST(LevelSource, CompiledMapLoadsWithItsIndices)
{
    scratch_folder dir;
    const std::string src = dir.file("lvl.txt"), tga = dir.file("map.tga");
    const std::string text = good_source();
    std::FILE *f = std::fopen(src.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    static level_map map;
    char err[256];
    ASSERT_TRUE(read_level_source(src.c_str(), &map, err, sizeof err)) << err;
    EXPECT_EQ(map.start_col, 5);
    EXPECT_EQ(map.start_row, 7);
    ASSERT_TRUE(write_level_tga(tga.c_str(), map, 1, err, sizeof err)) << err;

    set_color_conversion(COLORCONV_NONE);
    BITMAP *bmp = load_bitmap(tga.c_str(), nullptr);
    set_color_conversion(COLORCONV_TOTAL);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bitmap_color_depth(bmp), 8);
    EXPECT_EQ(bmp->w, 64);
    EXPECT_EQ(bmp->h, 64);
    const struct { int x, y, index; } pixels[] = {
        {0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 5}, {5, 0, 7}, {5, 7, 0}, {63, 63, 2}, {62, 63, 1},
    };
    for (auto &p : pixels)
        EXPECT_EQ(getpixel(bmp, p.x, p.y), p.index) << p.x << "," << p.y;

    // Loaded as a level, every cell shows the character the source has there (the start shows
    // as the grass it is): the compiler and the loader read one legend.
    script_reset();
    start_level(bmp);
    destroy_bitmap(bmp);
    std::size_t line = text.find('\n') + 1;  // after the comment
    for (int my = 0; my < MAP_PICTURE_SIDE; my++, line += MAP_PICTURE_SIDE + 1)
        for (int mx = 0; mx < MAP_PICTURE_SIDE; mx++) {
            const char drawn = text[line + mx];
            const tile *t = tile_at(CELLS_PER_MAP_PIXEL * mx + 3, CELLS_PER_MAP_PIXEL * my + 1);
            EXPECT_EQ(legend_symbol(shown_kind(t->ground, t->item)), drawn == 'S' ? '.' : drawn)
                << "map pixel " << mx << ", " << my;
        }
}

TEST(LevelSource, FindsWhatBlocksTheFlocksStartSquare)
{
    static level_map map;
    char err[256];
    const std::string text = good_source();  // start at map pixel (5, 7)
    ASSERT_TRUE(parse_level_source("lvl.txt", text.data(), text.size(), &map, err, sizeof err)) << err;
    int col = -1, row = -1;
    EXPECT_FALSE(start_square_blocked(map, &col, &row));
    // The square runs from (3, 5) to (6, 8); just outside it nothing counts.
    map.pix[4][5] = PIX_WATER;
    map.pix[7][7] = PIX_TRAP;
    map.pix[9][3] = PIX_BLOCK;
    EXPECT_FALSE(start_square_blocked(map, &col, &row));
    map.pix[8][3] = PIX_BLOCK;
    map.pix[6][6] = PIX_TRAP;
    ASSERT_TRUE(start_square_blocked(map, &col, &row));
    EXPECT_EQ(col, 6);
    EXPECT_EQ(row, 6);
    // At the map's corner the square wraps round to the far edges.
    map = level_map{};
    map.start_col = map.start_row = 0;
    map.pix[62][63] = PIX_WATER;
    ASSERT_TRUE(start_square_blocked(map, &col, &row));
    EXPECT_EQ(col, 63);
    EXPECT_EQ(row, 62);
}

}  // namespace
