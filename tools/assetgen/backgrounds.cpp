// The title, menu and level screen backgrounds, 640x480.
#include "assetgen.h"
#include "image.h"

void make_backgrounds(const std::string &dir)
{
    for (const char *name : {"title", "menu", "level"}) {
        image img(640, 480);
        for (int y = 0; y < img.h; y++)
            for (int x = 0; x < img.w; x++)
                img.at(x, y) = {0.05f, 0.07f + 0.1f * y / img.h, 0.2f - 0.1f * y / img.h, 1};
        save_tga(dir + "/" + name + ".tga", img);
    }
}
