// Background pictures: loaded from the datafile, drawn as the first layer of a screen.
#include "screens/picture.h"

#include "data/datafile_object.h"
#include "scene_loop/display.h"
#include "sys/seam.h"

#include <allegro.h>
#include <cstdio>

BITMAP *load_picture(const char *path)
{
    BITMAP *picture = load_tga_object(path, BACKGROUND_LIMIT, COLORCONV_TOTAL);
    if (!picture)
        std::fprintf(stderr, "Missing picture \"%s\"; the screen stays black.\n", path);
    return picture;
}

void draw_background(BITMAP *picture)
{
    if (picture)
        blit(picture, canvas, 0, 0, 0, 0, seam_screen_w(), seam_screen_h());
    else
        clear_bitmap(canvas);
}
