// The datafile's list of objects: properties, then chunks skipped, as the library's lookup walks
// it, but with every name and size checked first.
#include "data/datafile_index.h"

#include "data/packed_stream_check.h"
#include "data/packfile_read.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif

namespace {

// The library's lookup reads a name into a 512-byte buffer: a longer one marks a damaged list.
constexpr int32_t LONGEST_NAME = 511;

int32_t take_long(PACKFILE *f) { return int32_t(uint32_t(pack_mgetl(f))); }

bool same_name(const char *a, const char *b)
{
    for (; *a && *b; a++, b++)
        if (std::tolower(uint8_t(*a)) != std::tolower(uint8_t(*b)))
            return false;
    return *a == *b;
}

enum walk_end { FOUND, END, DAMAGED };

// From just after the datafile's magic: every property is read or skipped, every object
// skipped, until the object named `wanted` (none: to the end). When FOUND, f stands at that
// object's chunk.
walk_end walk_index(PACKFILE *f, const char *wanted)
{
    take_long(f);  // the object count, which a lookup ignores
    bool named = false;
    while (!pack_feof(f)) {
        const bool property = take_long(f) == DAT_PROPERTY;
        if (!property && named)
            return pack_feof(f) ? END : FOUND;
        const int32_t kind = property ? take_long(f) : 0;
        const int32_t size = take_long(f);  // a chunk's stored size; its unpacked size follows
        if (property && kind == DAT_NAME) {
            if (size < 0 || size > LONGEST_NAME)
                return DAMAGED;
            char name[LONGEST_NAME + 1] = {};
            pack_fread(name, size, f);
            named = wanted && same_name(name, wanted);
            continue;
        }
        if (pack_feof(f))
            return END;  // cut short inside a header: the objects past it are missing
        if (size < 0 || size > INT32_MAX - 4)
            return DAMAGED;
        pack_fseek(f, property ? size : size + 4);
    }
    return END;
}

// Up to `size` bytes from the start of the file open as fd, which is left at its start again.
size_t read_start(int fd, uint8_t *data, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const long n = read(fd, data + got, unsigned(size - got));
        if (n <= 0)
            break;
        got += size_t(n);
    }
    return lseek(fd, 0, SEEK_SET) == 0 ? got : 0;
}

// A file packed as a whole ("slh!") is one packed stream after its magic, which every walk of
// it unpacks again: it must unpack the same way each time.
bool whole_file_is_determinate(int fd)
{
    uint8_t start[4 + DETERMINING_BYTES];
    const size_t got = read_start(fd, start, sizeof start);
    const bool packed =
        got >= 4 && uint32_t(big_endian_long(start)) == uint32_t(F_PACK_MAGIC);
    return !packed || packed_stream_is_determinate(start + 4, got - 4, INT64_MAX);
}

// A packed datafile opened from fd, its magic read; null (fd closed) when it is none.
PACKFILE *open_datafile(int fd)
{
    PACKFILE *f = whole_file_is_determinate(fd) ? _pack_fdopen(fd, F_READ_PACKED) : nullptr;
    if (!f) {
        close(fd);
        return nullptr;
    }
    if (take_long(f) != int32_t(DAT_MAGIC)) {
        pack_fclose(f);
        return nullptr;
    }
    return f;
}

// The datafile open as fd, walked to the object `name`: it stands at the object's chunk. Null
// (fd closed) when anything is amiss.
PACKFILE *walk_to_object(int fd, const char *name)
{
    PACKFILE *f = open_datafile(fd);
    if (f && walk_index(f, name) != FOUND) {
        pack_fclose(f);
        return nullptr;
    }
    return f;
}

// Reads the head of the chunk f stands at: its stored size (which the chunk reader ignores), its
// unpacked size (negative when packed), then the first bytes of a packed chunk's stream.
bool chunk_is_determinate(PACKFILE *f)
{
    take_long(f);
    const int32_t unpacked = take_long(f);
    if (unpacked >= 0)
        return true;
    uint8_t start[DETERMINING_BYTES];
    const long got = pack_fread(start, sizeof start, f);
    return packed_stream_is_determinate(start, size_t(got > 0 ? got : 0), -int64_t(unpacked));
}

}  // namespace

int open_regular_file(const char *path)
{
    const int fd = open(path, O_RDONLY | O_BINARY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat s;
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool datafile_index_is_sound(const char *path)
{
    const int fd = open_regular_file(path);
    PACKFILE *f = fd < 0 ? nullptr : open_datafile(fd);
    if (!f)
        return false;
    const bool sound = walk_index(f, nullptr) == END;
    pack_fclose(f);
    return sound;
}

// The object's chunk is looked at on a first walk, and opened on a second from the file's start:
// a packfile reads only forwards.
PACKFILE *open_object_in(int fd, const char *name)
{
    const int again = dup(fd);
    PACKFILE *f = walk_to_object(fd, name);
    const bool determinate = f && chunk_is_determinate(f);
    if (f)
        pack_fclose(f);
    if (again < 0)
        return nullptr;
    if (!determinate || lseek(again, 0, SEEK_SET) != 0) {
        close(again);
        return nullptr;
    }
    f = walk_to_object(again, name);
    if (!f)
        return nullptr;
    // The chunk is the object's bytes, unpacked; closing it closes the datafile too.
    PACKFILE *object = pack_fopen_chunk(f, FALSE);
    if (!object)
        pack_fclose(f);
    return object;
}

PACKFILE *open_object(const char *path)
{
    const char *hash = std::strchr(path, '#');
    const std::string file = hash ? std::string(path, hash) : std::string(path);
    const int fd = open_regular_file(file.c_str());
    if (fd < 0)
        return nullptr;
    if (!hash) {
        PACKFILE *f = _pack_fdopen(fd, F_READ);
        if (!f)
            close(fd);
        return f;
    }
    return open_object_in(fd, hash + 1);
}
