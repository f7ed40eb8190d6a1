// Loading the tile pictures, the pointer and the gnome frames, once per process.
#include "render/tiles.h"

#include "data/datafile.h"
#include "data/datafile_object.h"
#include "world/world.h"

#include <cstdio>
#include <utility>

#define DEFINE_PICTURE_TABLE(type, name, extent) type name extent;
PICTURE_TABLES(DEFINE_PICTURE_TABLE)
#undef DEFINE_PICTURE_TABLE

namespace {

struct tile_picture {
    const char *path;
    int32_t kind, frame;
};

// In loading order; the water frames share one offset pair, so water4's is what remains.
constexpr tile_picture tile_pictures[] = {
    {DATAFILE_OBJECT("grass.tga"), TILE_GRASS, 0},
    {DATAFILE_OBJECT("water1.tga"), TILE_WATER, 0},
    {DATAFILE_OBJECT("water2.tga"), TILE_WATER, 1},
    {DATAFILE_OBJECT("water3.tga"), TILE_WATER, 2},
    {DATAFILE_OBJECT("water4.tga"), TILE_WATER, 3},
    {DATAFILE_OBJECT("block.tga"), TILE_BLOCK, 0},
    {DATAFILE_OBJECT("exit.tga"), TILE_EXIT, 0},
    {DATAFILE_OBJECT("beacon.tga"), TILE_BEACON, 0},
    {DATAFILE_OBJECT("barrier.tga"), TILE_BARRIER, 0},
    {DATAFILE_OBJECT("trap.tga"), TILE_TRAP, 0},
};

// Every picture takes the screen's format, dithered, and keeps its transparent pixels.
constexpr int PICTURE_CONVERSION = COLORCONV_TOTAL | COLORCONV_DITHER | COLORCONV_KEEP_TRANS;

constexpr const char *cursor_path = DATAFILE_OBJECT("mouse.tga");
constexpr const char *gnome_path = DATAFILE_OBJECT("gnome.dat");

// Stdout carries only the progress lines; a missing object is named on stderr and its slot
// stays null, which the renderer skips.
void report_missing(const char *path)
{
    fprintf(stderr, "Missing picture \"%s\".\n", path);
}

// The frames are indexed blindly by step and heading, so anything short of 64 bitmaps is refused.
bool has_all_frames(const DATAFILE *frames)
{
    for (int i = 0; i < 64; i++)
        if (frames[i].type != DAT_BITMAP)
            return false;
    return true;
}

void load_gnome_frames()
{
    gnome_frames = load_nested_datafile(gnome_path, FRAME_LIMIT, PICTURE_CONVERSION);
    if (gnome_frames && !has_all_frames(gnome_frames)) {
        unload_datafile(gnome_frames);
        gnome_frames = nullptr;
    }
    if (!gnome_frames) {
        report_missing(gnome_path);
        return;
    }
    for (int i = 0; i < 64; i++) {
        const picture_place place = stored_bitmap_place(&gnome_frames[i]);
        BITMAP *frame = static_cast<BITMAP *>(gnome_frames[i].dat);
        gnome_frames[i].dat = upload_bitmap(trim_bitmap(frame, frame_ox[i], frame_oy[i], &place));
    }
}

}  // namespace

void load_tiles()
{
    if (tiles_loaded)
        return;
    tiles_loaded = 1;
    printf("Loading tiles.\n");
    for (const tile_picture &p : tile_pictures) {
        picture_place place;
        BITMAP *bmp = load_tga_object(p.path, TILE_LIMIT, PICTURE_CONVERSION, &place);
        if (!bmp) {
            report_missing(p.path);
            continue;
        }
        tile_bmp[p.kind][p.frame] = upload_bitmap(trim_bitmap(bmp, tile_ox[p.kind], tile_oy[p.kind], &place));
    }
    BITMAP *cursor = load_tga_object(cursor_path, POINTER_LIMIT, PICTURE_CONVERSION);
    if (cursor)
        cursor_bmp = upload_bitmap(cursor);
    else
        report_missing(cursor_path);
    load_gnome_frames();
}

void swap_picture_tables(picture_tables &other)
{
#define SWAP_PICTURE_TABLE(type, name, extent) std::swap(other.name, name);
    PICTURE_TABLES(SWAP_PICTURE_TABLE)
#undef SWAP_PICTURE_TABLE
}
