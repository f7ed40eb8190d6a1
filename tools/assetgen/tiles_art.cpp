// The tile pictures: grass, four water frames, block, exit, beacon, barrier and trap.
#include "assetgen.h"
#include "shade.h"
#include "tile_paint.h"

#include <string>

static void save(const std::string &dir, const char *name, const image &img) { save_tga(dir + "/" + name, img); }

void make_tiles(const std::string &dir)
{
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_grass(img);
        save(dir, "grass.tga", img);
    }
    for (int f = 0; f < 4; f++) {
        image img(PIC_SIZE, PIC_SIZE);
        paint_water(img, f);
        const std::string name = "water" + std::to_string(f + 1) + ".tga";
        save(dir, name.c_str(), img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_block(img);
        save(dir, "block.tga", img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_exit(img);
        save(dir, "exit.tga", img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_beacon(img);
        save(dir, "beacon.tga", img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_barrier(img);
        save(dir, "barrier.tga", img);
    }
    {
        image img(PIC_SIZE, PIC_SIZE);
        paint_trap(img);
        save(dir, "trap.tga", img);
    }
}
