// RGBA picture helpers, the TGA and PCX writers of the asset generator.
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

unsigned char to_byte(float v)
{
    return (unsigned char)std::clamp(int(v * 255.0f + 0.5f), 0, 255);
}

void keep_16_bit_colour(image &img)
{
    auto keep = [](float v, int mask) { return float(to_byte(v) & mask) / 255.0f; };
    for (rgba &c : img.px) {
        c.r = keep(c.r, 0xF8);
        c.g = keep(c.g, 0xFC);
        c.b = keep(c.b, 0xF8);
    }
}

static FILE *open_out(const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    return f;
}

static void close_out(FILE *f, const std::string &path)
{
    if (std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

static void put16(unsigned char *p, int v)
{
    p[0] = (unsigned char)(v & 255);
    p[1] = (unsigned char)(v >> 8);
}

static bool masked(const rgba &p) { return p.a < 0.5f; }

// The rectangle (x0, y0, w, h) of img, with `id` as its image ID.
static void write_tga(const std::string &path, const image &img, int x0, int y0, int w, int h,
                      const std::string &id = "")
{
    FILE *f = open_out(path);
    unsigned char header[18] = {};
    header[0] = (unsigned char)id.size();
    header[2] = 2;  // uncompressed true-colour
    put16(header + 12, w);
    put16(header + 14, h);
    header[16] = 24;
    header[17] = 0x20;  // rows stored top to bottom
    std::fwrite(header, 1, sizeof header, f);
    std::fwrite(id.data(), 1, id.size(), f);
    std::vector<unsigned char> row(size_t(w) * 3);
    for (int y = y0; y < y0 + h; y++) {
        for (int x = x0; x < x0 + w; x++) {
            const rgba &p = img.at(x, y);
            unsigned char *o = &row[size_t(x - x0) * 3];
            if (masked(p)) {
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
    close_out(f, path);
}

void save_tga(const std::string &path, const image &img) { write_tga(path, img, 0, 0, img.w, img.h); }

picture_place save_tight_tga(const std::string &path, const image &img)
{
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++)
            if (!masked(img.at(x, y))) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    picture_place place{img.w, img.h, 0, 0};
    if (x1 < 0) {
        // Nothing visible: one masked pixel.
        write_tga(path, img, 0, 0, 1, 1, picture_place_text(place));
        return place;
    }
    // The loader's dithering repeats every 8 pixels across and down: a corner on that grid
    // keeps every pixel's place in the pattern, so the game draws the same pixels.
    place.x = x0 & ~7;
    place.y = y0 & ~7;
    write_tga(path, img, place.x, place.y, x1 - place.x + 1, y1 - place.y + 1, picture_place_text(place));
    return place;
}

void save_pcx(const std::string &path, const indexed &img)
{
    FILE *f = open_out(path);
    const int line = (img.w + 1) & ~1;  // bytes per line must be even
    unsigned char header[128] = {};
    header[0] = 10;  // ZSoft
    header[1] = 5;   // version 3.0, with a 256-colour palette at the end
    header[2] = 1;   // run-length encoded
    header[3] = 8;   // bits per pixel
    put16(header + 8, img.w - 1);
    put16(header + 10, img.h - 1);
    put16(header + 12, 72);
    put16(header + 14, 72);
    header[65] = 1;  // one plane
    put16(header + 66, line);
    put16(header + 68, 1);  // colour palette
    std::fwrite(header, 1, sizeof header, f);
    std::vector<unsigned char> out;
    for (int y = 0; y < img.h; y++) {
        const unsigned char *row = &img.px[size_t(y) * img.w];
        for (int x = 0; x < line;) {
            const unsigned char v = x < img.w ? row[x] : 0;
            int run = 1;
            while (x + run < line && run < 63 && (x + run < img.w ? row[x + run] : 0) == v)
                run++;
            // A lone byte below 0xC0 stands for itself; anything else needs a count byte.
            if (run > 1 || v >= 0xC0)
                out.push_back((unsigned char)(0xC0 | run));
            out.push_back(v);
            x += run;
        }
    }
    out.push_back(12);  // the palette follows
    for (const auto &entry : img.palette)
        out.insert(out.end(), entry, entry + 3);
    std::fwrite(out.data(), 1, out.size(), f);
    close_out(f, path);
}
