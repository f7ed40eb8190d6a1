// RGBA picture helpers and the TGA writer of the asset generator.
#include "image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

void blend(image &img, int x, int y, rgba c, float cover)
{
    if (!img.inside(x, y))
        return;
    const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
    if (a <= 0)
        return;
    rgba &d = img.at(x, y);
    const float out_a = a + d.a * (1 - a);
    auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / out_a; };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out_a};
}

static unsigned char to_byte(float v)
{
    return (unsigned char)std::clamp(int(v * 255.0f + 0.5f), 0, 255);
}

void save_tga(const std::string &path, const image &img)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    unsigned char header[18] = {};
    header[2] = 2;  // uncompressed true-colour
    header[12] = (unsigned char)(img.w & 255);
    header[13] = (unsigned char)(img.w >> 8);
    header[14] = (unsigned char)(img.h & 255);
    header[15] = (unsigned char)(img.h >> 8);
    header[16] = 24;
    header[17] = 0x20;  // rows stored top to bottom
    std::fwrite(header, 1, sizeof header, f);
    std::vector<unsigned char> row(size_t(img.w) * 3);
    for (int y = 0; y < img.h; y++) {
        for (int x = 0; x < img.w; x++) {
            const rgba &p = img.at(x, y);
            unsigned char *o = &row[size_t(x) * 3];
            if (p.a < 0.5f) {
                o[0] = 255, o[1] = 0, o[2] = 255;  // BGR magenta: Allegro's truecolour mask
            } else {
                o[0] = to_byte(p.b), o[1] = to_byte(p.g), o[2] = to_byte(p.r);
                // Keep clear of magenta, which at 15 or 16 bits (dithered) would read as mask.
                if (o[0] >= 240 && o[2] >= 240 && o[1] < 16)
                    o[1] = 16;
            }
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    if (std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}
