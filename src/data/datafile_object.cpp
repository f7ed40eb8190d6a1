// Datafile objects the game reads: bytes in, checked, then handed to the library's readers.
#include "data/datafile_object.h"

#include "data/datafile_index.h"
#include "data/memory_packfile.h"
#include "data/nested_check.h"
#include "data/packfile_read.h"
#include "data/tga_check.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The bytes of the object open as f (null when missing) as the library unpacks them, and f
// closed; false when it is missing or cut short.
bool read_and_close(PACKFILE *f, std::vector<uint8_t> &bytes)
{
    if (!f)
        return false;
    const bool whole = read_exactly(f, f->normal.todo, bytes);
    pack_fclose(f);
    return whole;
}

bool read_object(const char *path, std::vector<uint8_t> &bytes) { return read_and_close(open_object(path), bytes); }

// The library's reader of `type`, the one its datafile reader uses; it reads from any packfile.
using object_reader = void *(*)(PACKFILE *, long);
object_reader library_reader(int type)
{
    for (int i = 0; i < MAX_DATAFILE_TYPES; i++)
        if (_datafile_type[i].type == type)
            return _datafile_type[i].load;
    return nullptr;
}

}  // namespace

BITMAP *load_tga_object(const char *path, picture_limit limit, picture_place *place)
{
    std::vector<uint8_t> bytes;
    if (!read_object(path, bytes) || !tga_is_sound(bytes.data(), bytes.size(), limit))
        return nullptr;
    // The image ID (its length first) follows the 18-byte header; the check saw it whole.
    if (place)
        *place = read_picture_place(reinterpret_cast<const char *>(&bytes[18]), bytes[0], bytes[12] | bytes[13] << 8,
                                    bytes[14] | bytes[15] << 8);
    memory_file m{bytes.data(), long(bytes.size()), 0};
    PACKFILE *f = open_memory_packfile(m);
    if (!f)
        return nullptr;
    BITMAP *picture = load_tga_pf(f, nullptr);
    pack_fclose(f);
    return picture;
}

picture_place stored_bitmap_place(const DATAFILE *bitmap)
{
    const BITMAP *b = static_cast<const BITMAP *>(bitmap->dat);
    const char *record = get_datafile_property(bitmap, DAT_ID(PICTURE_PLACE_PROPERTY[0], PICTURE_PLACE_PROPERTY[1],
                                                              PICTURE_PLACE_PROPERTY[2], PICTURE_PLACE_PROPERTY[3]));
    return read_picture_place(record, std::strlen(record), b->w, b->h);
}

SAMPLE *load_wav_object(const char *path)
{
    std::vector<uint8_t> bytes;
    if (!read_object(path, bytes))
        return nullptr;
    memory_file m{bytes.data(), long(bytes.size()), 0};
    PACKFILE *f = open_memory_packfile(m);
    if (!f)
        return nullptr;
    SAMPLE *sample = load_wav_pf(f);
    pack_fclose(f);
    return sample;
}

// The library's datafile reader needs chunks, which only a file's packfile has: the object's
// bytes are read once and checked, then read again by the library from the same open file, so
// that a file replaced in between is never read. Every packed stream on the way unpacks the same
// way each time (the walk and the check refuse any other), so the reader gets the bytes checked.
DATAFILE *load_nested_datafile(const char *path, picture_limit limit)
{
    const char *hash = std::strchr(path, '#');
    const object_reader read_nested = library_reader(DAT_FILE);
    if (!hash || !read_nested)
        return nullptr;
    const int fd = open_regular_file(std::string(path, hash).c_str());
    if (fd < 0)
        return nullptr;
    const int again = dup(fd);
    std::vector<uint8_t> bytes;
    const bool sound = read_and_close(open_object_in(fd, hash + 1), bytes) &&
                       nested_datafile_is_sound(bytes.data(), bytes.size(), limit);
    if (again < 0 || !sound || lseek(again, 0, SEEK_SET) != 0) {
        if (again >= 0)
            close(again);
        return nullptr;
    }
    PACKFILE *f = open_object_in(again, hash + 1);
    if (!f)
        return nullptr;
    DATAFILE *nested = static_cast<DATAFILE *>(read_nested(f, f->normal.todo));
    pack_fclose(f);
    return nested;
}
