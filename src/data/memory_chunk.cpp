// A chunk read from memory: plain bytes copied, a packed stream checked, then unpacked by the library.
#include "data/memory_chunk.h"

#include "data/big_endian.h"
#include "data/datafile_limits.h"
#include "data/memory_packfile.h"
#include "data/packed_stream_check.h"

#include <allegro.h>

namespace {

// Unpacks up to `wanted` bytes from raw[0, size) in pieces, so that a damaged size never
// reserves much; `used` is how many raw bytes the stream took. False when the stream gave fewer.
bool unpack(const uint8_t *raw, size_t size, int64_t wanted, size_t &used, std::vector<uint8_t> &contents)
{
    memory_file m{raw, long(size), 0};
    PACKFILE *f = open_memory_packfile(m);
    LZSS_UNPACK_DATA *ring = create_lzss_unpack_data();
    bool whole = f && ring;
    unsigned char piece[4096];
    while (whole && wanted > 0) {
        const int want = wanted < int64_t(sizeof piece) ? int(wanted) : int(sizeof piece);
        const int got = lzss_read(f, ring, want, piece);
        contents.insert(contents.end(), piece, piece + (got > 0 ? got : 0));
        whole = got == want;
        wanted -= want;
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
    if (at > size || size - at < 8)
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
    if (wanted > LARGEST_OBJECT || !packed_stream_is_determinate(stream, left, wanted) ||
        !unpack(stream, left, wanted, used, contents))
        return false;
    at += used;
    return true;
}

bool unpack_whole_stream(const uint8_t *raw, size_t size, size_t most, std::vector<uint8_t> &contents)
{
    if (!packed_stream_is_determinate(raw, size, INT64_MAX))
        return false;
    size_t used = 0;
    const size_t before = contents.size();
    // Asked for one byte more than allowed, the stream must end first.
    return !unpack(raw, size, int64_t(most) + 1, used, contents) && contents.size() - before <= most;
}
