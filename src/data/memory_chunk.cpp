// A chunk read from memory: plain bytes copied, a packed stream checked, then unpacked by the library.
#include "data/memory_chunk.h"

#include "data/memory_packfile.h"
#include "data/packed_stream_check.h"
#include "data/packfile_read.h"

#include <allegro.h>

namespace {

// Unpacks `unpacked` bytes from raw[0, size) in pieces, as the chunk reader does, so that a
// damaged size never reserves much; `used` is how many raw bytes the stream took.
bool unpack(const uint8_t *raw, size_t size, int64_t unpacked, size_t &used, std::vector<uint8_t> &contents)
{
    memory_file m{raw, long(size), 0};
    PACKFILE *f = open_memory_packfile(m);
    LZSS_UNPACK_DATA *ring = create_lzss_unpack_data();
    bool whole = f && ring;
    unsigned char piece[4096];
    while (whole && unpacked > 0) {
        const int want = unpacked < int64_t(sizeof piece) ? int(unpacked) : int(sizeof piece);
        const int got = lzss_read(f, ring, want, piece);
        contents.insert(contents.end(), piece, piece + got);
        whole = got == want;
        unpacked -= got;
    }
    if (ring)
        free_lzss_unpack_data(ring);
    if (f)
        pack_fclose(f);
    used = size_t(m.at);
    return whole;
}

}  // namespace

bool read_memory_chunk(const uint8_t *data, size_t size, size_t &at, std::vector<uint8_t> &contents)
{
    if (size - at < 8)
        return false;
    const int32_t unpacked = big_endian_long(data + at + 4);
    at += 8;
    const uint8_t *stream = data + at;
    const size_t left = size - at;
    if (unpacked >= 0) {
        if (size_t(unpacked) > left)
            return false;
        contents.insert(contents.end(), stream, stream + unpacked);
        at += size_t(unpacked);
        return true;
    }
    const int64_t wanted = -int64_t(unpacked);
    size_t used = 0;
    if (!packed_stream_is_determinate(stream, left, wanted) || !unpack(stream, left, wanted, used, contents))
        return false;
    at += used;
    return true;
}
