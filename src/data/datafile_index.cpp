// The datafile read once into memory, and its list of objects walked there: properties, then
// chunks skipped, as the library's lookup walks it, but with every name and size checked first.
#include "data/datafile_index.h"

#include "data/big_endian.h"
#include "data/datafile_limits.h"
#include "data/memory_chunk.h"

#include <allegro.h>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <utility>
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

bool same_name(const char *a, const char *b)
{
    for (; *a && *b; a++, b++)
        if (std::tolower(uint8_t(*a)) != std::tolower(uint8_t(*b)))
            return false;
    return *a == *b;
}

// The file at path whole, when it holds at most `most` bytes. Read straight into memory sized
// from the file's size, so that the pages are touched once.
bool read_file(const char *path, size_t most, std::vector<uint8_t> &bytes)
{
    const int fd = open_regular_file(path);
    struct stat s;
    if (fd < 0)
        return false;
    bool whole = fstat(fd, &s) == 0 && s.st_size >= 0 && uint64_t(s.st_size) <= most;
    if (whole) {
        bytes.resize(size_t(s.st_size) + 1);  // one byte more tells a file that grew meanwhile
        size_t got = 0;
        long n = 1;
        while (n > 0 && got < bytes.size()) {
            n = read(fd, bytes.data() + got, unsigned(bytes.size() - got));
            got += n > 0 ? size_t(n) : 0;
        }
        whole = got == size_t(s.st_size);
        bytes.resize(got);
    }
    close(fd);
    return whole;
}

enum walk_end { FOUND, END, DAMAGED };

// The list's big-endian fields; past its end a field reads as nothing, and a skip stops there.
struct list_walk {
    const std::vector<uint8_t> &list;
    size_t at;
    size_t left() const { return list.size() - at; }
    bool at_end() const { return at >= list.size(); }
    void skip(uint64_t count) { at += count < left() ? size_t(count) : left(); }
    bool take_long(int32_t &value)
    {
        if (left() < 4) {
            at = list.size();
            return false;
        }
        value = big_endian_long(&list[at]);
        at += 4;
        return true;
    }
};

// From the list's start (the datafile's magic): every property is read or skipped, every object
// skipped, until the object named `wanted` (none: to the end). When FOUND, w stands at that
// object's chunk.
walk_end walk_list(list_walk &w, const char *wanted)
{
    int32_t magic = 0, count = 0;
    if (!w.take_long(magic) || magic != int32_t(DAT_MAGIC))
        return DAMAGED;
    w.take_long(count);  // the object count, which a lookup ignores
    bool named = false;
    int properties = 0;
    int64_t property_bytes = 0;
    while (!w.at_end()) {
        int32_t type = 0, kind = 0, size = 0;
        w.take_long(type);
        const bool property = type == DAT_PROPERTY;
        if (!property && named)
            return w.at_end() ? END : FOUND;
        if ((property && !w.take_long(kind)) || !w.take_long(size))
            return END;  // cut short inside a header: the objects past it are missing
        if (size < 0)
            return DAMAGED;
        if (property) {
            properties++;
            property_bytes += size;
            if (kind == DAT_END || properties > MOST_PROPERTIES || property_bytes > MOST_PROPERTY_BYTES ||
                (kind == DAT_NAME && size > LONGEST_NAME))
                return DAMAGED;
            if (kind == DAT_NAME && wanted) {
                const size_t here = size_t(size) < w.left() ? size_t(size) : w.left();
                const std::string name(reinterpret_cast<const char *>(w.list.data() + w.at), here);
                named = same_name(name.c_str(), wanted);
            }
            w.skip(uint64_t(size));
            continue;
        }
        if (size > INT32_MAX - 4)
            return DAMAGED;  // a stored size the library's own lookup could not skip
        properties = 0;
        property_bytes = 0;
        w.skip(uint64_t(size) + 4);  // its stored size, then its unpacked size and its bytes
    }
    return END;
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

bool datafile_list_of(std::vector<uint8_t> file, std::vector<uint8_t> &list)
{
    list.clear();
    if (file.size() < 4 || file.size() > LARGEST_DATAFILE)
        return false;
    const uint32_t magic = uint32_t(big_endian_long(file.data()));
    if (magic == uint32_t(F_NOPACK_MAGIC)) {
        list.swap(file);
        list.erase(list.begin(), list.begin() + 4);
    } else if (magic != uint32_t(F_PACK_MAGIC) ||
             !unpack_whole_stream(file.data() + 4, file.size() - 4, LARGEST_UNPACKED_DATAFILE, list))
        return false;
    return list.size() >= 4 && big_endian_long(list.data()) == int32_t(DAT_MAGIC);
}

bool read_datafile(const char *path, std::vector<uint8_t> &list)
{
    std::vector<uint8_t> file;
    list.clear();
    return read_file(path, LARGEST_DATAFILE, file) && datafile_list_of(std::move(file), list);
}

bool datafile_list_is_sound(const std::vector<uint8_t> &list)
{
    list_walk w{list, 0};
    return walk_list(w, nullptr) == END;
}

bool datafile_index_is_sound(const char *path)
{
    std::vector<uint8_t> list;
    return read_datafile(path, list) && datafile_list_is_sound(list);
}

bool find_object(const std::vector<uint8_t> &list, const char *name, std::vector<uint8_t> &bytes)
{
    list_walk w{list, 0};
    return walk_list(w, name) == FOUND && read_memory_chunk(list.data(), list.size(), w.at, bytes);
}

bool read_object(const char *path, std::vector<uint8_t> &bytes)
{
    const char *hash = std::strchr(path, '#');
    if (!hash)
        return read_file(path, size_t(LARGEST_OBJECT), bytes);
    std::vector<uint8_t> list;
    return read_datafile(std::string(path, hash).c_str(), list) && find_object(list, hash + 1, bytes);
}
