// The TGA check: the 18-byte header, the ID and colour map, then the pixels packet by packet.
#include "data/tga_check.h"

namespace {

enum : uint8_t { TGA_MAPPED = 1, TGA_TRUE_COLOUR = 2, TGA_GREY = 3, TGA_RUN_LENGTH = 8 };

int word_at(const uint8_t *p) { return p[0] | p[1] << 8; }

// The reader reads a colour map only for type 1 (into a 256-entry array on its stack, from
// index 0 whatever the header's first entry says, and only entries of 16, 24 or 32 bits), and
// ignores the map fields of a picture that has none.
bool header_is_sound(const uint8_t *h, picture_limit limit)
{
    const int map_type = h[1], kind = h[2] & ~TGA_RUN_LENGTH, depth = h[16];
    const int map_length = word_at(h + 5), map_bits = h[7];
    const int width = word_at(h + 12), height = word_at(h + 14);
    if (h[2] & ~(TGA_RUN_LENGTH | 7))
        return false;
    if (width == 0 || height == 0 || !within(limit, width, height))
        return false;
    switch (kind) {
    case TGA_MAPPED:
        return map_type == 1 && depth == 8 && map_length >= 1 && map_length <= 256 &&
               (map_bits == 16 || map_bits == 24 || map_bits == 32);
    case TGA_TRUE_COLOUR:
        return map_type == 0 && (depth == 15 || depth == 16 || depth == 24 || depth == 32);
    case TGA_GREY:
        return map_type == 0 && depth == 8;
    default:
        return false;
    }
}

// The reader's position in the pixels. Colour indices are checked against the map, whose
// missing entries the reader would leave unset.
struct pixel_walk {
    const uint8_t *data;
    size_t size, at;
    int pixel_bytes, colours;
};

bool take_pixels(pixel_walk &w, int count)
{
    const size_t bytes = size_t(count) * w.pixel_bytes;
    if (bytes > w.size - w.at)
        return false;
    if (w.colours < 256)
        for (size_t i = 0; i < bytes; i++)
            if (w.data[w.at + i] >= w.colours)
                return false;
    w.at += bytes;
    return true;
}

// One row of run-length packets, as the reader takes them: a packet may not reach past the
// row's end (the reader would write on into the next row, or past the bitmap).
bool take_coded_row(pixel_walk &w, int width)
{
    for (int done = 0; done < width;) {
        if (w.at >= w.size)
            return false;
        const int packet = w.data[w.at++];
        const int count = (packet & 0x7f) + 1;
        if (count > width - done || !take_pixels(w, packet & 0x80 ? 1 : count))
            return false;
        done += count;
    }
    return true;
}

}  // namespace

bool tga_is_sound(const uint8_t *data, size_t size, picture_limit limit)
{
    if (size < 18 || !header_is_sound(data, limit))
        return false;
    const bool mapped = (data[2] & 7) == TGA_MAPPED, coded = data[2] & TGA_RUN_LENGTH;
    const int map_length = mapped ? word_at(data + 5) : 0;
    const size_t map_bytes = size_t(map_length) * (data[7] / 8);
    const size_t pixels_at = 18 + data[0] + map_bytes;
    if (pixels_at > size)
        return false;

    const int width = word_at(data + 12), height = word_at(data + 14);
    pixel_walk walk{data, size, pixels_at, (data[16] + 7) / 8, mapped ? map_length : 256};
    for (int y = 0; y < height; y++)
        if (!(coded ? take_coded_row(walk, width) : take_pixels(walk, width)))
            return false;
    return true;
}
