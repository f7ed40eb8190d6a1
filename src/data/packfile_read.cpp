// Reading a packfile's bytes whole: in pieces, so that a damaged size never reserves much.
#include "data/packfile_read.h"

bool read_exactly(PACKFILE *f, long size, std::vector<uint8_t> &bytes)
{
    uint8_t buffer[4096];
    while (size > 0) {
        const long want = size < long(sizeof buffer) ? size : long(sizeof buffer);
        const long n = pack_fread(buffer, want, f);
        bytes.insert(bytes.end(), buffer, buffer + (n > 0 ? n : 0));
        if (n != want)
            return false;
        size -= n;
    }
    return !pack_ferror(f);
}
