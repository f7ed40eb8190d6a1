// The nested datafile check: the list of objects and properties, then each object's own bytes.
#include "data/nested_check.h"

#include "data/packfile_read.h"

#include <allegro.h>
#include <vector>

namespace {

// Big-endian fields, as the datafile writes them; a read past the end sets `short_read`.
struct field_reader {
    const uint8_t *data;
    size_t size, at;
    bool short_read;
};

uint32_t take(field_reader &r, int bytes)
{
    if (r.short_read || size_t(bytes) > r.size - r.at) {
        r.short_read = true;
        return 0;
    }
    uint32_t value = 0;
    for (int i = 0; i < bytes; i++)
        value = value << 8 | r.data[r.at++];
    return value;
}

// Skips `count` bytes when they are all there.
bool skip(field_reader &r, uint64_t count)
{
    if (r.short_read || count > r.size - r.at)
        return false;
    r.at += size_t(count);
    return true;
}

// A bitmap as the reader reads it: width and height, then the pixels row by row. Depths and
// their bytes per pixel follow the reader: a negative depth carries an alpha byte.
bool take_bitmap(field_reader &r, int depth)
{
    int pixel_bytes;
    switch (depth) {
    case 8: pixel_bytes = 1; break;
    case 15: case 16: pixel_bytes = 2; break;
    case 24: case 32: pixel_bytes = 3; break;
    case -32: pixel_bytes = 4; break;
    default: return false;
    }
    const uint64_t w = take(r, 2), h = take(r, 2);
    return w >= 1 && h >= 1 && skip(r, w * h * pixel_bytes);
}

constexpr uint32_t LAST_CHARACTER = 0x10ffff;

// A character range of a colour font: its glyph bitmaps are read as 8-bit, whatever else.
bool take_font_range(field_reader &r)
{
    const int depth = take(r, 1);
    if (depth != 0 && depth != 8)  // 0 is how older files say 8
        return false;
    const uint32_t first = take(r, 4), last = take(r, 4);
    if (r.short_read || first > last || last > LAST_CHARACTER)
        return false;
    for (uint32_t c = first; c <= last; c++)
        if (!take_bitmap(r, 8))
            return false;
    return true;
}

// The object's whole contents, read through the library's chunk reader (which also unpacks);
// empty when the chunk is cut short.
std::vector<uint8_t> read_chunk(PACKFILE *f)
{
    std::vector<uint8_t> bytes;
    PACKFILE *chunk = pack_fopen_chunk(f, FALSE);
    if (!chunk)
        return bytes;
    if (!read_exactly(chunk, chunk->normal.todo, bytes))
        bytes.clear();
    pack_fclose_chunk(chunk);
    return bytes;
}

int32_t take_long(PACKFILE *f) { return int32_t(uint32_t(pack_mgetl(f))); }

// Mirrors the reader's loop: properties come before the object they describe and do not count.
// Past the end the type reads as -1, which is no type this walk accepts.
bool walk_datafile(PACKFILE *f)
{
    const int32_t count = take_long(f);
    if (count < 1)
        return false;
    for (int32_t c = 0; c < count;) {
        const int32_t type = take_long(f);
        if (type == DAT_PROPERTY) {
            take_long(f);  // the property's kind: any will do
            const int32_t size = take_long(f);
            std::vector<uint8_t> ignored;
            if (size < 0 || !read_exactly(f, size, ignored))
                return false;
            continue;
        }
        if (type != DAT_FONT && type != DAT_BITMAP)
            return false;
        const std::vector<uint8_t> bytes = read_chunk(f);
        const bool sound = type == DAT_FONT ? font_object_is_sound(bytes.data(), bytes.size())
                                            : bitmap_object_is_sound(bytes.data(), bytes.size());
        if (!sound || pack_ferror(f))
            return false;
        c++;
    }
    return true;
}

}  // namespace

bool font_object_is_sound(const uint8_t *data, size_t size)
{
    field_reader r{data, size, 0, false};
    if (take(r, 2) != 0)  // a height here means one of the old fixed formats
        return false;
    const int ranges = take(r, 2);
    if (ranges < 1)
        return false;
    for (int i = 0; i < ranges; i++)
        if (!take_font_range(r))
            return false;
    return !r.short_read && r.at == r.size;
}

bool bitmap_object_is_sound(const uint8_t *data, size_t size)
{
    field_reader r{data, size, 0, false};
    const int depth = int16_t(take(r, 2));
    return take_bitmap(r, depth) && r.at == r.size;
}

bool nested_datafile_is_sound(const char *path)
{
    PACKFILE *f = pack_fopen(path, F_READ);
    if (!f)
        return false;
    const bool sound = walk_datafile(f);
    pack_fclose(f);
    return sound;
}
