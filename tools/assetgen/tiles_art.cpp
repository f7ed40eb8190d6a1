// The tile pictures: grass, four water frames, block, exit, beacon, barrier and trap.
#include "assetgen.h"
#include "shade.h"
#include "tile_paint.h"

#include <string>

// Paints each tile picture into a fresh square image and writes it to dir as a TGA. Painters that
// need only the image go through paint_picture; make_tiles loops over the water itself because
// that painter also takes a frame number.
static void paint_picture(const std::string &dir, const std::string &name, void (*paint)(image &))
{
    image img(TILE_FRAME_SIZE, TILE_FRAME_SIZE);
    paint(img);
    save_tight_tga(dir + "/" + name, img);
}

void make_tiles(const std::string &dir)
{
    paint_picture(dir, "grass.tga", paint_grass);
    for (int f = 0; f < 4; f++) {
        image img(TILE_FRAME_SIZE, TILE_FRAME_SIZE);
        paint_water(img, f);
        // Frames count from 0 but file names from 1, so frame 3 is saved as water4.tga.
        save_tight_tga(dir + "/water" + std::to_string(f + 1) + ".tga", img);
    }
    paint_picture(dir, "block.tga", paint_block);
    paint_picture(dir, "exit.tga", paint_exit);
    paint_picture(dir, "beacon.tga", paint_beacon);
    paint_picture(dir, "barrier.tga", paint_barrier);
    paint_picture(dir, "trap.tga", paint_trap);
}
