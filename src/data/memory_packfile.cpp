// A read-only PACKFILE over bytes in memory.
#include "data/memory_packfile.h"

#include <algorithm>

namespace {

// The reading callbacks share one position, `at` in the caller's memory_file, which unpack reads
// afterwards to learn how many bytes were taken.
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
    // Only the position moves: `c` is not stored, so the next read gives the byte in `data` again.
    f.at--;
    return c;
}

long memory_fread(void *p, long n, void *m)
{
    memory_file &f = in(m);
    // With size 10 and at 8, asking for 4 gives 2.
    const long count = n < f.size - f.at ? n : f.size - f.at;
    std::copy(f.data + f.at, f.data + f.at + count, static_cast<uint8_t *>(p));
    f.at += count;
    return count;
}

int memory_fseek(void *m, int offset)
{
    memory_file &f = in(m);
    // Seeks are relative and forward only; landing exactly on the end is allowed.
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

// Entries are positional, so they must keep PACKFILE_VTABLE's field order.
const PACKFILE_VTABLE memory_vtable = {
    memory_fclose, memory_getc, memory_ungetc, memory_fread, no_putc, no_fwrite,
    memory_fseek, memory_feof, no_error,
};

}  // namespace

PACKFILE *open_memory_packfile(memory_file &m)
{
    return pack_fopen_vtable(&memory_vtable, &m);
}
