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

// The object's bytes as the library unpacks them; false when it is missing or cut short.
bool read_object(const char *path, std::vector<uint8_t> &bytes)
{
    PACKFILE *f = open_object(path);
    if (!f)
        return false;
    const bool whole = read_exactly(f, f->normal.todo, bytes);
    pack_fclose(f);
    return whole;
}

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

// The library's datafile reader needs chunks, which only a file's packfile has: the object is
// walked twice through one open file, once by the check and once by the reader, so that a file
// replaced in between is never read.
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
    PACKFILE *f = open_object_in(fd, hash + 1);
    const bool sound = f && nested_datafile_is_sound(f, limit) && !pack_ferror(f);
    if (f)
        pack_fclose(f);
    if (again < 0 || !sound || lseek(again, 0, SEEK_SET) != 0) {
        if (again >= 0)
            close(again);
        return nullptr;
    }
    f = open_object_in(again, hash + 1);
    if (!f)
        return nullptr;
    DATAFILE *nested = static_cast<DATAFILE *>(read_nested(f, f->normal.todo));
    pack_fclose(f);
    return nested;
}
