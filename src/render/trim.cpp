// Cropping a picture to its visible pixels, and moving it into video memory.
#include "render/tiles.h"

#include <cstdio>

BITMAP *trim_bitmap(BITMAP *bmp, int32_t &ox, int32_t &oy, const picture_place *stored)
{
    const int w = bmp->w, h = bmp->h;
    const picture_place place = stored ? *stored : picture_place{w, h, 0, 0};
    const int mask = bitmap_mask_color(bmp);
    int min_x = w - 1, min_y = h - 1, max_x = 0, max_y = 0;
    bool visible = false;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            if (getpixel(bmp, x, y) == mask)
                continue;
            visible = true;
            if (x < min_x) min_x = x;
            if (y < min_y) min_y = y;
            if (x > max_x) max_x = x;
            if (y > max_y) max_y = y;
        }
    }
    BITMAP *out;
    if (visible) {
        out = create_bitmap(max_x - min_x + 1, max_y - min_y + 1);
        blit(bmp, out, min_x, min_y, 0, 0, out->w, out->h);
    } else {
        // Nothing to keep: a single transparent pixel draws nothing and never has a negative size.
        out = create_bitmap(1, 1);
        clear_to_color(out, bitmap_mask_color(out));
        min_x = min_y = 0;
    }
    printf("Trimmed %d, %d to %d, %d.\n", int(place.full_w), int(place.full_h), out->w, out->h);
    destroy_bitmap(bmp);
    ox = place.x + min_x;
    oy = place.y + min_y;
    return out;
}

// Consumes bmp: once copied, the memory picture is released, as nothing reads it again.
BITMAP *upload_bitmap(BITMAP *bmp)
{
    // Without a graphics driver (tests, benches, tools) there is no video memory to ask for.
    if (!gfx_driver)
        return bmp;
    BITMAP *video = create_video_bitmap(bmp->w, bmp->h);
    if (!video)
        return bmp;
    blit(bmp, video, 0, 0, 0, 0, bmp->w, bmp->h);
    printf("Uploaded %d, %d.\n", bmp->w, bmp->h);
    destroy_bitmap(bmp);
    return video;
}
