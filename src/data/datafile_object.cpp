// Datafile objects the game reads: bytes read once, checked, then those same bytes handed to the
// library's readers from memory.
#include "data/datafile_object.h"

#include "data/datafile_index.h"
#include "data/memory_packfile.h"
#include "data/nested_check.h"
#include "data/nested_load.h"
#include "data/tga_check.h"
#include "data/wav_check.h"

#include <allegro.h>
#include <cstring>

namespace {

using bytes = std::vector<uint8_t>;

// The library's reader `read` over bytes in memory.
template <typename T> T *read_from_memory(const bytes &object, T *(*read)(PACKFILE *))
{
    // The stream is opened, read and closed within this frame, while m and the object's bytes
    // still exist.
    memory_file m{object.data(), long(object.size()), 0};
    PACKFILE *f = open_memory_packfile(m);
    if (!f)
        return nullptr;
    T *made = read(f);
    pack_fclose(f);
    return made;
}

// Gives load_tga_pf the one-argument shape read_from_memory expects; the null palette means the
// picture's colours are not handed back.
BITMAP *read_tga(PACKFILE *f) { return load_tga_pf(f, nullptr); }

// The size fields are little-endian: bytes 0x80, 0x02 at 12 and 13 give 128 | 512 = 640 pixels of
// width. The place is left alone when the check fails, but is already written when the reader
// itself returns null.
BITMAP *tga_of(const bytes &object, picture_limit limit, picture_place *place)
{
    // This has to come first, since the fixed offsets up to 18 below are indexed without a size
    // test of their own.
    if (!tga_is_sound(object.data(), object.size(), limit))
        return nullptr;
    // The image ID (its length first) follows the 18-byte header; the check saw it whole.
    if (place)
        *place = read_picture_place(reinterpret_cast<const char *>(&object[18]), object[0],
                                    object[12] | object[13] << 8, object[14] | object[15] << 8);
    return read_from_memory(object, read_tga);
}

SAMPLE *wav_of(const bytes &object)
{
    return wav_is_sound(object.data(), object.size()) ? read_from_memory(object, load_wav_pf) : nullptr;
}

DATAFILE *nested_of(const bytes &object, picture_limit limit)
{
    const bool sound = nested_datafile_is_sound(object.data(), object.size(), limit);
    return sound ? make_nested_datafile(object.data(), object.size()) : nullptr;
}

// What `read` makes from the object, the library converting its pictures by `conversion`.
template <typename T, typename Read> T *under_conversion(int conversion, Read read)
{
    // The conversion mode is global to the library, so it is saved here and put back once read
    // returns, null or not.
    const int before = get_color_conversion();
    set_color_conversion(conversion);
    T *made = read();
    set_color_conversion(before);
    return made;
}

}  // namespace

BITMAP *load_tga_object(const char *path, picture_limit limit, int conversion, picture_place *place)
{
    bytes object;
    if (!read_object(path, object))
        return nullptr;
    // BITMAP is spelled out because T appears only in the return type and cannot be deduced from
    // the lambda.
    return under_conversion<BITMAP>(conversion, [&] { return tga_of(object, limit, place); });
}

// The caller must pass an object whose dat is a BITMAP, as the cast is unchecked. A missing
// property comes back from the library as an empty string, so the record's length is then 0.
picture_place stored_bitmap_place(const DATAFILE *bitmap)
{
    const BITMAP *b = static_cast<const BITMAP *>(bitmap->dat);
    const char *record = get_datafile_property(bitmap, DAT_ID(PICTURE_PLACE_PROPERTY[0], PICTURE_PLACE_PROPERTY[1],
                                                              PICTURE_PLACE_PROPERTY[2], PICTURE_PLACE_PROPERTY[3]));
    return read_picture_place(record, std::strlen(record), b->w, b->h);
}

SAMPLE *load_wav_object(const char *path)
{
    bytes object;
    return read_object(path, object) ? wav_of(object) : nullptr;
}

DATAFILE *load_nested_datafile(const char *path, picture_limit limit, int conversion)
{
    bytes object;
    if (!read_object(path, object))
        return nullptr;
    return under_conversion<DATAFILE>(conversion, [&] { return nested_of(object, limit); });
}

// Unlike load_tga_object, this sets no colour conversion: the picture is converted by whatever
// mode is in force at the call.
BITMAP *load_tga_in(const bytes &list, const char *name, picture_limit limit, picture_place *place)
{
    bytes object;
    return find_object(list, name, object) ? tga_of(object, limit, place) : nullptr;
}

SAMPLE *load_wav_in(const bytes &list, const char *name)
{
    bytes object;
    return find_object(list, name, object) ? wav_of(object) : nullptr;
}

// Here too the bitmaps follow the conversion mode already in force.
DATAFILE *load_nested_in(const bytes &list, const char *name, picture_limit limit)
{
    bytes object;
    return find_object(list, name, object) ? nested_of(object, limit) : nullptr;
}
