// The generated pictures in the built datafile: anchored on their diamonds and cells, masked
// outside, water frames that animate in one box, and gnome frames standing on their cell.
#include "folders.h"

#include "data/datafile_object.h"
#include "render/picture_anchor.h"
#include "render/renderer.h"
#include "render/tiles.h"
#include "world/world.h"

#include <allegro.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct box {
    int x0, y0, x1, y1;  // inclusive; x0 > x1 when nothing is visible
};

bool visible(BITMAP *b, int x, int y) { return getpixel(b, x, y) != bitmap_mask_color(b); }

box visible_box(BITMAP *b)
{
    box r = {b->w, b->h, -1, -1};
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (visible(b, x, y)) {
                r.x0 = std::min(r.x0, x), r.y0 = std::min(r.y0, y);
                r.x1 = std::max(r.x1, x), r.y1 = std::max(r.y1, y);
            }
    return r;
}

// Half height of a diamond `width` pixels wide at offset a from its left corner, or -1
// beyond its corners; the same rule the map's cells are laid out by.
int half_height(int a, int width)
{
    if (a < 0 || a >= width)
        return -1;
    return std::min(a >> 1, (width / 2 - 1) - (a >> 1));
}

struct colour {
    double r = 0, g = 0, b = 0;  // 0..255

    double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

colour colour_at(BITMAP *b, int x, int y)
{
    const int c = getpixel(b, x, y);
    return {double(getr16(c)), double(getg16(c)), double(getb16(c))};
}

double distance(colour a, colour b)
{
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// What the player sees of a picture from above: in every column of the cell's diamond, the
// diamond's height of pixels from the topmost visible one down. For a piece standing on the
// cell that is its top face; for flat ground, the ground itself.
std::vector<colour> top_face(BITMAP *b, int left, int width)
{
    std::vector<colour> seen;
    for (int x = left; x < left + width; x++) {
        int y = 0;
        while (y < b->h && !visible(b, x, y))
            y++;
        const int height = 2 * half_height(x - left, width) + 1;
        for (int k = 0; k < height && y + k < b->h; k++)
            seen.push_back(colour_at(b, x, y + k));
    }
    return seen;
}

colour mean(const std::vector<colour> &cs)
{
    colour m;
    for (const colour &c : cs)
        m.r += c.r / cs.size(), m.g += c.g / cs.size(), m.b += c.b / cs.size();
    return m;
}

// How far the pixels stray from their mean colour (root mean square): the texture's own contrast.
double spread(const std::vector<colour> &cs)
{
    const colour m = mean(cs);
    double sum = 0;
    for (const colour &c : cs)
        sum += distance(c, m) * distance(c, m);
    return std::sqrt(sum / cs.size());
}

// A picture stored tight, put back in its place in its full frame, as the game places it.
BITMAP *in_full_frame(BITMAP *tight, const picture_place &at)
{
    BITMAP *full = create_bitmap(at.full_w, at.full_h);
    clear_to_color(full, bitmap_mask_color(full));
    blit(tight, full, 0, 0, at.x, at.y, tight->w, tight->h);
    destroy_bitmap(tight);
    return full;
}

// A picture stored tight shows something on its right and bottom edges, its top-left corner
// is the visible box's, moved up and left onto the grid of 8 that the dithering follows, and
// its record names the full frame it was painted in.
void expect_tight(BITMAP *b, const picture_place &at, int full_w, int full_h, const std::string &name)
{
    const box r = visible_box(b);
    EXPECT_EQ(r.x1, b->w - 1) << name;
    EXPECT_EQ(r.y1, b->h - 1) << name;
    EXPECT_LT(r.x0, 8) << name;
    EXPECT_LT(r.y0, 8) << name;
    EXPECT_EQ(at.x % 8, 0) << name;
    EXPECT_EQ(at.y % 8, 0) << name;
    EXPECT_EQ(at.full_w, full_w) << name;
    EXPECT_EQ(at.full_h, full_h) << name;
}

constexpr const char *tile_pictures[] = {"grass.tga",  "water1.tga", "water2.tga", "water3.tga", "water4.tga",
                                         "block.tga",  "exit.tga",   "beacon.tga", "barrier.tga", "trap.tga"};

struct Art : testing::Test {
    static constexpr int CONVERSION = COLORCONV_TOTAL | COLORCONV_KEEP_TRANS;
    void SetUp() override { set_color_conversion(CONVERSION); }

    // A tile picture in its full frame.
    static BITMAP *load(const char *name)
    {
        const std::string path = packed_object(name);
        picture_place at;
        BITMAP *b = load_tga_object(path.c_str(), TILE_LIMIT, CONVERSION, &at);
        EXPECT_NE(b, nullptr) << name;
        if (!b)
            return nullptr;
        return in_full_frame(b, at);
    }

    // Every pixel of the diamond whose left corner is (left, TILE_ANCHOR_Y) is visible, so neighbouring
    // pictures meet without gaps; `flat` pictures show nothing outside it, so they never
    // overlap; a raised picture may rise above it but never reaches past its lower edges or
    // its corners.
    static void expect_on_diamond(BITMAP *b, const char *name, int left, int width, bool flat)
    {
        int holes = 0, spills = 0;
        for (int x = 0; x < b->w; x++) {
            const int m = half_height(x - left, width);
            for (int y = 0; y < b->h; y++) {
                const bool inside = m >= 0 && std::abs(y - TILE_ANCHOR_Y) <= m;
                const bool allowed = inside || (!flat && m >= 0 && y < TILE_ANCHOR_Y);
                if (inside && !visible(b, x, y))
                    holes++;
                if (!allowed && visible(b, x, y))
                    spills++;
            }
        }
        EXPECT_EQ(holes, 0) << name << ": diamond pixels left masked";
        EXPECT_EQ(spills, 0) << name << ": visible pixels beyond its diamond";
    }
};

TEST_F(Art, GroundPicturesFillTheirBlockDiamondExactly)
{
    SKIP_WITHOUT_DATAFILE();
    const struct {
        const char *name;
        bool flat;
    } cases[] = {{"grass.tga", true}, {"water1.tga", true}, {"water2.tga", true}, {"water3.tga", true},
                 {"water4.tga", true}, {"exit.tga", false}, {"trap.tga", true}, {"block.tga", false}};
    for (const auto &c : cases) {
        BITMAP *b = load(c.name);
        if (!b)
            continue;
        expect_on_diamond(b, c.name, BLOCK_ANCHOR_X, 128, c.flat);
        destroy_bitmap(b);
    }
}

TEST_F(Art, BlockRisesAboveItsDiamond)
{
    SKIP_WITHOUT_DATAFILE();
    BITMAP *b = load("block.tga");
    ASSERT_NE(b, nullptr);
    const box r = visible_box(b);
    EXPECT_LT(r.y0, TILE_ANCHOR_Y - 31 - 24) << "a block should stand well above the ground";
    EXPECT_EQ(r.y1, TILE_ANCHOR_Y + 31);
    destroy_bitmap(b);
}

TEST_F(Art, BeaconAndBarrierCoverTheirCell)
{
    SKIP_WITHOUT_DATAFILE();
    for (const char *name : {"beacon.tga", "barrier.tga"}) {
        BITMAP *b = load(name);
        if (!b)
            continue;
        expect_on_diamond(b, name, CELL_ANCHOR_X, 32, false);
        const box r = visible_box(b);
        EXPECT_LT(r.y0, TILE_ANCHOR_Y - 7 - 3) << name << " should stand up from its cell";
        destroy_bitmap(b);
    }
}

// Laid among the gnomes on a meadow, a barrier must read as something built at a glance, not as
// a brighter patch of grass: its top, which is most of what shows of a wall, differs from the
// grass by more than the grass's own texture varies, in colour and in brightness alike.
TEST_F(Art, BarrierTopsStandApartFromGrass)
{
    SKIP_WITHOUT_DATAFILE();
    BITMAP *grass = load("grass.tga"), *barrier = load("barrier.tga");
    ASSERT_NE(grass, nullptr);
    ASSERT_NE(barrier, nullptr);
    const std::vector<colour> meadow = top_face(grass, BLOCK_ANCHOR_X, 128);
    const colour grass_mean = mean(meadow), hedge = mean(top_face(barrier, CELL_ANCHOR_X, 32));
    const double texture = spread(meadow);
    EXPECT_GT(distance(grass_mean, hedge), 1.5 * texture)
        << "hedge top " << hedge.r << ", " << hedge.g << ", " << hedge.b << " against grass " << grass_mean.r << ", "
        << grass_mean.g << ", " << grass_mean.b << " (texture spread " << texture << ")";
    EXPECT_GT(std::fabs(grass_mean.luma() - hedge.luma()), texture) << "hedge top about as bright as the grass";
    destroy_bitmap(grass);
    destroy_bitmap(barrier);
}

TEST_F(Art, WaterFramesShareOneBoxAndRipple)
{
    SKIP_WITHOUT_DATAFILE();
    BITMAP *last = load("water4.tga");
    ASSERT_NE(last, nullptr);
    const box want = visible_box(last);
    for (const char *name : {"water1.tga", "water2.tga", "water3.tga"}) {
        BITMAP *b = load(name);
        if (!b)
            continue;
        const box got = visible_box(b);
        EXPECT_EQ(got.x0, want.x0) << name;
        EXPECT_EQ(got.y0, want.y0) << name;
        EXPECT_EQ(got.x1, want.x1) << name;
        EXPECT_EQ(got.y1, want.y1) << name;
        int changed = 0, total = 0;
        for (int y = want.y0; y <= want.y1; y++)
            for (int x = want.x0; x <= want.x1; x++)
                if (visible(b, x, y)) {
                    total++;
                    changed += getpixel(b, x, y) != getpixel(last, x, y);
                }
        EXPECT_GT(changed, total / 4) << name << " looks like water4.tga: the water would not move";
        destroy_bitmap(b);
    }
    destroy_bitmap(last);
}

TEST_F(Art, TilePicturesAreStoredTight)
{
    SKIP_WITHOUT_DATAFILE();
    for (const char *name : tile_pictures) {
        const std::string path = packed_object(name);
        picture_place at;
        BITMAP *b = load_tga_object(path.c_str(), TILE_LIMIT, CONVERSION, &at);
        ASSERT_NE(b, nullptr) << name;
        expect_tight(b, at, TILE_FRAME_SIZE, TILE_FRAME_SIZE, name);
        destroy_bitmap(b);
    }
}

// The frames in their full frames, once each has been checked to be stored tight.
struct GnomeFrames : Art {
    DATAFILE *frames = nullptr;

    void SetUp() override
    {
        Art::SetUp();
        if (!datafile_built())
            return;
        frames = load_nested_datafile(packed_object("gnome.dat").c_str(), FRAME_LIMIT, CONVERSION);
        for (int i = 0; frames && frames[i].type == DAT_BITMAP; i++) {
            const picture_place at = stored_bitmap_place(&frames[i]);
            BITMAP *tight = frame(i);
            expect_tight(tight, at, GNOME_FRAME_W, GNOME_FRAME_H, "frame " + std::to_string(i));
            frames[i].dat = in_full_frame(tight, at);
        }
    }
    void TearDown() override
    {
        if (frames)
            unload_datafile(frames);
    }
    BITMAP *frame(int i) { return (BITMAP *)frames[i].dat; }
};

TEST_F(GnomeFrames, SixtyFourFramesStandOnTheCellCentre)
{
    SKIP_WITHOUT_DATAFILE();
    ASSERT_NE(frames, nullptr);
    int count = 0;
    while (frames[count].type != DAT_END)
        count++;
    ASSERT_EQ(count, 64);
    for (int i = 0; i < 64; i++) {
        ASSERT_EQ(frames[i].type, DAT_BITMAP) << "frame " << i;
        BITMAP *b = frame(i);
        EXPECT_FALSE(visible(b, 0, 0)) << "frame " << i << ": background not masked";
        const box r = visible_box(b);
        // Centred across the cell centre (GNOME_ANCHOR_X, GNOME_ANCHOR_Y), feet on it, about 12-16 wide and 20-28 high.
        EXPECT_LE(r.x0, GNOME_ANCHOR_X - 4) << "frame " << i;
        EXPECT_GE(r.x1, GNOME_ANCHOR_X + 4) << "frame " << i;
        EXPECT_LE(std::abs((r.x0 + r.x1) / 2 - GNOME_ANCHOR_X), 3) << "frame " << i;
        EXPECT_GE(r.y1, GNOME_ANCHOR_Y) << "frame " << i;
        EXPECT_LE(r.y1, GNOME_ANCHOR_Y + 6) << "frame " << i;
        EXPECT_GE(r.x1 - r.x0 + 1, 10) << "frame " << i;
        EXPECT_LE(r.x1 - r.x0 + 1, 20) << "frame " << i;
        EXPECT_GE(r.y1 - r.y0 + 1, 20) << "frame " << i;
        EXPECT_LE(r.y1 - r.y0 + 1, 32) << "frame " << i;
    }
}

// Frames that repeat another frame would show a gnome that does not turn or does not walk.
TEST_F(GnomeFrames, HeadingsAndWalkPhasesAllDiffer)
{
    SKIP_WITHOUT_DATAFILE();
    ASSERT_NE(frames, nullptr);
    auto differ = [&](int i, int j) {
        BITMAP *a = frame(i), *b = frame(j);
        int n = 0;
        for (int y = 0; y < std::min(a->h, b->h); y++)
            for (int x = 0; x < std::min(a->w, b->w); x++)
                n += getpixel(a, x, y) != getpixel(b, x, y);
        return n;
    };
    for (int d = 0; d < 8; d++) {
        for (int e = d + 1; e < 8; e++)
            EXPECT_GT(differ(d, e), 20) << "headings " << d << " and " << e << " look alike";
        for (int s = 1; s < 8; s++)
            EXPECT_GT(differ(d, s * 8 + d), 10) << "step " << s << " of heading " << d << " looks like standing";
    }
}

// The gnome's pointed hat leans back from where it faces: its tip lies left of the cell centre
// for the right-facing headings and right of it for the left-facing ones, and the gnome looks
// taller facing the viewer (the tip leans away, up the screen) than walking away. A frame put
// in the slot of another heading would show the flock walking sideways or backwards.
TEST_F(GnomeFrames, HeadingsFaceTheirScreenDirection)
{
    SKIP_WITHOUT_DATAFILE();
    ASSERT_NE(frames, nullptr);
    float tip_x[8];
    int height[8];
    for (int d = 0; d < 8; d++) {
        BITMAP *b = frame(d);
        const box r = visible_box(b);
        height[d] = r.y1 - r.y0 + 1;
        float sum = 0;
        int n = 0;
        for (int y = r.y0; y < r.y0 + 6; y++)
            for (int x = r.x0; x <= r.x1; x++)
                if (visible(b, x, y))
                    sum += x + 0.5f, n++;
        tip_x[d] = n ? sum / n : GNOME_ANCHOR_X;
    }
    for (int d : {7, 0, 1})
        EXPECT_LT(tip_x[d], GNOME_ANCHOR_X - 0.5f) << "heading " << d << " should face right";
    for (int d : {3, 4, 5})
        EXPECT_GT(tip_x[d], GNOME_ANCHOR_X + 0.5f) << "heading " << d << " should face left";
    for (int down : {5, 6, 7})
        for (int up : {1, 2, 3})
            EXPECT_GT(height[down], height[up]) << "heading " << down << " should face the viewer, " << up << " away";
}

// The red of the gnomes' hats.
bool hat_red(colour c) { return c.r >= 100 && c.g < 0.45 * c.r && c.b < 0.45 * c.r; }

int count_pixels(BITMAP *b, bool (*wanted)(colour))
{
    int n = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            n += visible(b, x, y) && wanted(colour_at(b, x, y));
    return n;
}

// In a crowd the beacon must be found at once: its light shows above the hats of the gnomes
// standing round it, even those two rows behind it (16 pixels further up the screen), and no
// part of it has the hats' red, which would hide it among them.
TEST_F(GnomeFrames, BeaconLightStandsAboveTheHats)
{
    SKIP_WITHOUT_DATAFILE();
    ASSERT_NE(frames, nullptr);
    int reach = 0;  // how far the tallest frame rises above its cell's centre
    int hat_pixels = 0;
    for (int i = 0; i < 64; i++) {
        reach = std::max(reach, GNOME_ANCHOR_Y - visible_box(frame(i)).y0);
        hat_pixels += count_pixels(frame(i), hat_red);
    }
    ASSERT_GT(hat_pixels, 64 * 10) << "the hats are no longer the red this test looks for";

    BITMAP *beacon = load("beacon.tga");
    ASSERT_NE(beacon, nullptr);
    int light_above = 0;
    for (int y = 0; y < TILE_ANCHOR_Y - (reach + 16); y++)
        for (int x = 0; x < beacon->w; x++)
            light_above += visible(beacon, x, y) && colour_at(beacon, x, y).luma() >= 200;
    EXPECT_GE(light_above, 80) << "bright pixels higher than " << reach + 16 << " above the cell's centre";
    EXPECT_EQ(count_pixels(beacon, hat_red), 0) << "hat-red pixels in the beacon";
    destroy_bitmap(beacon);
}

// Anti-aliased edges must blend towards a ground tone: anything close to the mask colour would
// show as a pink fringe in the game.
TEST_F(GnomeFrames, EdgesCarryNoMaskTint)
{
    SKIP_WITHOUT_DATAFILE();
    ASSERT_NE(frames, nullptr);
    for (int i = 0; i < 64; i++) {
        BITMAP *b = frame(i);
        int pink = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                const int c = getpixel(b, x, y);
                if (c != bitmap_mask_color(b) && std::min(getr16(c), getb16(c)) - getg16(c) > 50)
                    pink++;
            }
        EXPECT_EQ(pink, 0) << "frame " << i;
    }
}

// Each renderer pass walks rows only so far below the screen: a picture that rises above its
// cell further than its pass's margin has its top missing at the bottom of the view until it
// scrolls in. Every picture the datafile holds is named here with the pass that draws it, or
// as one that no pass draws; a new picture must be added to this table.
TEST_F(GnomeFrames, EveryPictureStaysWithinItsPassMargin)
{
    SKIP_WITHOUT_DATAFILE();
    ASSERT_NE(frames, nullptr);
    enum drawn_by { NO_PASS, TERRAIN, OBJECTS, GNOMES };
    const struct {
        const char *name;
        drawn_by pass;
    } table[] = {{"grass.tga", TERRAIN},   {"water1.tga", TERRAIN}, {"water2.tga", TERRAIN}, {"water3.tga", TERRAIN},
                 {"water4.tga", TERRAIN},  {"exit.tga", TERRAIN},   {"trap.tga", TERRAIN},   {"block.tga", OBJECTS},
                 {"beacon.tga", OBJECTS},  {"barrier.tga", OBJECTS}, {"gnome.dat", GNOMES},  {"title.tga", NO_PASS},
                 {"menu.tga", NO_PASS},    {"level.tga", NO_PASS},  {"mouse.tga", NO_PASS},  {"font.dat", NO_PASS},
                 {"map1.tga", NO_PASS},    {"map2.tga", NO_PASS},   {"map3.tga", NO_PASS},   {"map4.tga", NO_PASS},
                 {"map5.tga", NO_PASS},    {"map6.tga", NO_PASS},   {"map7.tga", NO_PASS},   {"g1.wav", NO_PASS},
                 {"g2.wav", NO_PASS},      {"g3.wav", NO_PASS},     {"gd.wav", NO_PASS}};
    DATAFILE *all = load_datafile(packed_datafile());
    ASSERT_NE(all, nullptr);
    int cell_pictures = 0;
    for (int i = 0; all[i].type != DAT_END; i++) {
        const char *name = get_datafile_property(&all[i], DAT_NAME);
        const auto *row = std::find_if(std::begin(table), std::end(table),
                                       [&](const auto &r) { return std::strcmp(r.name, name) == 0; });
        if (row == std::end(table)) {
            ADD_FAILURE() << name << ": a picture no pass is known to draw";
            continue;
        }
        if (row->pass == TERRAIN || row->pass == OBJECTS) {
            BITMAP *b = load(name);
            if (!b)
                continue;
            const int margin = row->pass == TERRAIN ? TERRAIN_MARGIN : OBJECTS_MARGIN;
            EXPECT_LE(TILE_ANCHOR_Y - visible_box(b).y0, margin) << name << " rises above its cell's row";
            destroy_bitmap(b);
            cell_pictures++;
        } else if (row->pass == GNOMES) {
            // A gnome in mid-step is drawn `step` eighths of a move back towards where it came from.
            for (int f = 0; f < 64; f++) {
                const int step = f / 8, dir = f % 8;
                const int rise = GNOME_ANCHOR_Y + step * slide_y[dir] - visible_box(frame(f)).y0;
                EXPECT_LE(rise, OBJECTS_MARGIN) << "gnome frame " << f << " rises above its cell's row";
                cell_pictures++;
            }
        }
    }
    unload_datafile(all);
    EXPECT_EQ(cell_pictures, 10 + 64) << "the ten tile pictures and the 64 gnome frames";
}

}  // namespace
