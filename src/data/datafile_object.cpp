// Datafile objects the game reads: bytes in, checked, then handed to the library's readers.
#include "data/datafile_object.h"

#include "data/nested_check.h"
#include "data/packfile_read.h"
#include "data/tga_check.h"

#include <allegro.h>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The object's bytes as the library unpacks them; false when it is missing or cut short.
bool read_object(const char *path, std::vector<uint8_t> &bytes)
{
    PACKFILE *f = pack_fopen(path, F_READ);
    if (!f)
        return false;
    const bool whole = read_exactly(f, f->normal.todo, bytes);
    pack_fclose(f);
    return whole;
}

// A read-only PACKFILE over bytes in memory, so that the reader sees exactly what was checked.
struct memory_file {
    const uint8_t *data;
    long size, at;
};

memory_file &in(void *userdata) { return *static_cast<memory_file *>(userdata); }

int memory_getc(void *m)
{
    memory_file &f = in(m);
    return f.at < f.size ? f.data[f.at++] : EOF;
}

int memory_ungetc(int c, void *m)
{
    memory_file &f = in(m);
    if (f.at == 0)
        return EOF;
    f.at--;
    return c;
}

long memory_fread(void *p, long n, void *m)
{
    memory_file &f = in(m);
    const long count = n < f.size - f.at ? n : f.size - f.at;
    std::copy(f.data + f.at, f.data + f.at + count, static_cast<uint8_t *>(p));
    f.at += count;
    return count;
}

int memory_fseek(void *m, int offset)
{
    memory_file &f = in(m);
    if (offset < 0 || offset > f.size - f.at)
        return -1;
    f.at += offset;
    return 0;
}

int memory_feof(void *m) { return in(m).at >= in(m).size; }
int no_error(void *) { return 0; }
int memory_fclose(void *) { return 0; }
int no_putc(int, void *) { return EOF; }
long no_fwrite(const void *, long, void *) { return 0; }

const PACKFILE_VTABLE memory_vtable = {
    memory_fclose, memory_getc, memory_ungetc, memory_fread, no_putc, no_fwrite,
    memory_fseek, memory_feof, no_error,
};

}  // namespace

BITMAP *load_tga_object(const char *path, picture_origin *origin)
{
    std::vector<uint8_t> bytes;
    if (!read_object(path, bytes) || !tga_is_sound(bytes.data(), bytes.size()))
        return nullptr;
    if (origin) {
        origin->x = bytes[8] | bytes[9] << 8;
        origin->y = bytes[10] | bytes[11] << 8;
    }
    memory_file m{bytes.data(), long(bytes.size()), 0};
    PACKFILE *f = pack_fopen_vtable(&memory_vtable, &m);
    if (!f)
        return nullptr;
    BITMAP *picture = load_tga_pf(f, nullptr);
    pack_fclose(f);
    return picture;
}

DATAFILE *load_nested_datafile(const char *path)
{
    return nested_datafile_is_sound(path) ? load_datafile(path) : nullptr;
}
