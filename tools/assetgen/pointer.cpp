// The mouse pointer: a pale arrow with a dark outline whose tip is the hot spot, pixel (8, 8).
#include "assetgen.h"
#include "image.h"
#include "paint.h"

namespace {

constexpr int HOT = 8;  // the game draws the picture 8 pixels up and left of the mouse position

}  // namespace

void make_pointer(const std::string &dir)
{
    image img(32, 32);
    // The arrow's fill, tip first, starts one pixel in from the hot pixel so that its outline's
    // point is the hot pixel itself.
    const float ax[] = {0, 0, 4.2f, 7.0f, 9.6f, 7.4f, 12.5f};
    const float ay[] = {0, 16.5f, 12.8f, 19.0f, 17.9f, 11.8f, 11.8f};
    float xs[7], ys[7];
    for (int i = 0; i < 7; i++)
        xs[i] = HOT + 1.3f + ax[i], ys[i] = HOT + 1.3f + ay[i];
    mask arrow(img.w, img.h);
    cover_polygon(arrow, xs, ys, 7);
    const mask outline = dilate(arrow, 1.4f);

    // The outline is opaque wherever it covers half a pixel: the mask colour has no alpha.
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const float o = outline.at(x, y), a = arrow.at(x, y);
            if ((o < 0.5f && a <= 0) || x < HOT || y < HOT)
                continue;
            // A warm white that brightens towards the tip, over a near-black rim.
            const float lift = 1.0f - 0.25f * (y - HOT) / 20.0f;
            const rgba fill = {1.0f * lift, 0.96f * lift, 0.80f * lift, 1};
            const rgba rim = {0.06f, 0.05f, 0.08f, 1};
            img.at(x, y) = {rim.r + (fill.r - rim.r) * a, rim.g + (fill.g - rim.g) * a,
                            rim.b + (fill.b - rim.b) * a, 1};
        }
    img.at(HOT, HOT) = {0.06f, 0.05f, 0.08f, 1};  // the point of the outline, whatever the rounding
    save_tga(dir + "/mouse.tga", img);
}
