// The mouse pointer: a pale arrow with a dark outline whose point is the hot spot, pixel (8, 8).
#include "assetgen.h"
#include "image.h"
#include "paint.h"
#include "shade.h"

namespace {

constexpr int HOT = 8;  // the game draws the picture 8 pixels up and left of the mouse position
constexpr rgba RIM = {0.06f, 0.05f, 0.08f, 1};

}  // namespace

void make_pointer(const std::string &dir)
{
    image img(32, 32);
    // The arrow's fill, point first. It starts one pixel in from the hot pixel, so that the
    // outline grown around it has its point on the hot pixel itself.
    const float ax[] = {0, 0, 4.6f, 7.6f, 10.6f, 8.0f, 13.4f};
    const float ay[] = {0, 17.5f, 13.6f, 20.0f, 18.8f, 12.6f, 12.6f};
    float xs[7], ys[7];
    for (int i = 0; i < 7; i++)
        xs[i] = HOT + 1.0f + ax[i], ys[i] = HOT + 1.0f + ay[i];
    mask arrow(img.w, img.h);
    cover_polygon(arrow, xs, ys, 7);
    // A one-pixel outline around every pixel the fill touches, diagonals included, so that the
    // thin point keeps an unbroken rim.
    mask touched(img.w, img.h);
    for (size_t i = 0; i < arrow.v.size(); i++)
        touched.v[i] = arrow.v[i] > 0.05f ? 1.0f : 0.0f;
    const mask outline = dilate(touched, 1.5f);

    // The outline is opaque wherever it covers half a pixel: the mask colour has no alpha, so
    // only the seam between fill and outline is smoothed.
    for (int y = HOT; y < img.h; y++)
        for (int x = HOT; x < img.w; x++) {
            const float a = arrow.at(x, y);
            if (outline.at(x, y) < 0.5f && a <= 0)
                continue;
            // White at the point, warming towards the tail, like a lit bone handle.
            const float t = (x - HOT + y - HOT) / 36.0f;
            const rgba fill = mix({1.0f, 1.0f, 0.96f, 1}, {0.98f, 0.86f, 0.55f, 1}, t);
            img.at(x, y) = mix(RIM, fill, a);
        }
    img.at(HOT, HOT) = RIM;  // the outline's point, whatever the rounding
    save_tga(dir + "/mouse.tga", img);
}
