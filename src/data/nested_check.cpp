// The nested datafile check: the list of objects and properties, then each object's own bytes.
#include "data/nested_check.h"

#include "data/datafile_limits.h"
#include "data/memory_chunk.h"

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
bool take_bitmap(field_reader &r, int depth, picture_limit limit)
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
    return w >= 1 && h >= 1 && within(limit, int64_t(w), int64_t(h)) && skip(r, w * h * pixel_bytes);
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
        if (!take_bitmap(r, 8, GLYPH_LIMIT))
            return false;
    return true;
}

// A sample: its sizes are multiplied in an int, so its frames must fit one as bytes.
bool sample_object_is_sound(const uint8_t *data, size_t size)
{
    field_reader r{data, size, 0, false};
    const int bits = int16_t(take(r, 2));
    take(r, 2);  // the frequency
    const uint64_t frames = take(r, 4);
    const uint64_t bytes = frames * (bits < 0 ? 2 : 1) * (bits == 8 || bits == -8 ? 1 : 2);
    return !r.short_read && bytes <= INT32_MAX && skip(r, bytes);
}

constexpr int MIDI_TRACK_COUNT = 32;

bool midi_object_is_sound(const uint8_t *data, size_t size)
{
    field_reader r{data, size, 0, false};
    take(r, 2);  // the divisions
    for (int track = 0; track < MIDI_TRACK_COUNT; track++) {
        const int32_t length = int32_t(take(r, 4));
        if (r.short_read || (length > 0 && !skip(r, uint64_t(length))))
            return false;
    }
    return true;
}

// Datafiles nested deeper than this are refused: the reader recurses once for each level.
constexpr int DEEPEST_NESTING = 8;

// What a walk may still unpack, at every depth together: a packed stream gives about nine bytes
// for each it stores, and a nested datafile packed in a nested datafile gives as much again.
struct walk_limits {
    picture_limit pictures;
    int64_t unpacked_left;
};

bool walk_datafile(field_reader &r, walk_limits &limits, int depth);

// One object, by the reader its type selects; r stands at its chunk. The readers of run-length
// and compiled sprites unpack into buffers sized by the object's own fields: those are refused.
bool object_is_sound(field_reader &r, int32_t type, walk_limits &limits, int depth)
{
    std::vector<uint8_t> bytes;
    if (!read_memory_chunk(r.data, r.size, r.at, bytes))
        return false;
    limits.unpacked_left -= int64_t(bytes.size());
    if (limits.unpacked_left < 0)
        return false;
    const picture_limit limit = limits.pictures;
    switch (type) {
    case DAT_FILE: {
        field_reader inner{bytes.data(), bytes.size(), 0, false};
        return depth < DEEPEST_NESTING && walk_datafile(inner, limits, depth + 1);
    }
    case DAT_FONT: return font_object_is_sound(bytes.data(), bytes.size());
    case DAT_BITMAP: return bitmap_object_is_sound(bytes.data(), bytes.size(), limit);
    case DAT_SAMPLE: return sample_object_is_sound(bytes.data(), bytes.size());
    case DAT_MIDI: return midi_object_is_sound(bytes.data(), bytes.size());
    case DAT_RLE_SPRITE: case DAT_C_SPRITE: case DAT_XC_SPRITE: return false;
    // The type that marks the free slots of the library's table of readers: it would find one
    // there, with no reader in it, and call it.
    case DAT_END: return false;
    default: return true;  // read as plain bytes, all of which are there
    }
}

// Mirrors the reader's loop: properties come before the object they describe and do not count.
// Bytes after the last object are left alone, as the reader leaves them.
bool walk_datafile(field_reader &r, walk_limits &limits, int depth)
{
    const int32_t count = int32_t(take(r, 4));
    if (r.short_read || count < 1)
        return false;
    int properties = 0;
    int64_t property_bytes = 0;
    for (int32_t c = 0; c < count;) {
        const int32_t type = int32_t(take(r, 4));
        if (r.short_read)
            return false;
        if (type == DAT_PROPERTY) {
            const int32_t kind = int32_t(take(r, 4));
            const int32_t size = int32_t(take(r, 4));
            properties++;
            property_bytes += size;
            if (r.short_read || size < 0 || kind == DAT_END || properties > MOST_PROPERTIES ||
                property_bytes > MOST_PROPERTY_BYTES || !skip(r, uint64_t(size)))
                return false;
            continue;
        }
        if (!object_is_sound(r, type, limits, depth))
            return false;
        properties = 0;
        property_bytes = 0;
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

bool bitmap_object_is_sound(const uint8_t *data, size_t size, picture_limit limit)
{
    field_reader r{data, size, 0, false};
    const int depth = int16_t(take(r, 2));
    return take_bitmap(r, depth, limit) && r.at == r.size;
}

bool nested_datafile_is_sound(const uint8_t *data, size_t size, picture_limit limit)
{
    field_reader r{data, size, 0, false};
    walk_limits limits{limit, LARGEST_OBJECT};
    return walk_datafile(r, limits, 1);
}
