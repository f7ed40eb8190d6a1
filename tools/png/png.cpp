// PNG writing: the chunks by hand, the pixel data deflated by zlib.
#include "png.h"

#include <cstdio>
#include <zlib.h>

namespace {

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    // Highest byte first, as PNG stores its integers: 0x01020304 goes out as 01 02 03 04.
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    put32(out, uint32_t(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, uint32_t(crc32(0, &out[start], uInt(out.size() - start))));
}

}  // namespace

bool write_png(const std::string &path, int w, int h, const std::vector<uint8_t> &pixels, int channels)
{
    // Each row gets filter byte 0 in front of its pixels.
    const size_t row = size_t(w) * channels;
    std::vector<uint8_t> raw;
    // A 2 x 2 RGB picture takes 2 * (6 + 1) = 14 bytes here.
    raw.reserve(size_t(h) * (row + 1));
    for (int y = 0; y < h; y++) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels.begin() + y * row, pixels.begin() + (y + 1) * row);
    }
    // Goes into compress2 as the room in z and comes back as the deflated size; without the resize
    // below, IDAT would carry the unused tail.
    uLongf packed = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(packed);
    if (compress2(z.data(), &packed, raw.data(), uLong(raw.size()), 9) != Z_OK)
        return false;
    z.resize(packed);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(w));
    put32(ihdr, uint32_t(h));
    const uint8_t colour_type = channels == 4 ? 6 : 2;  // RGBA or RGB
    ihdr.insert(ihdr.end(), {8, colour_type, 0, 0, 0});  // 8 bits, deflate, no filter, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});

    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so that the file is closed even after a short write; it also flushes, so
    // a full disk may show only here.
    return std::fclose(f) == 0 && ok;
}
