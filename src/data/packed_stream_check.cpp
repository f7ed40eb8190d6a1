// The packed stream check: the first 18 bytes unpacked, with the ring bytes each one reads.
#include "data/packed_stream_check.h"

namespace {

constexpr int RING_SIZE = 4096;
constexpr int LONGEST_COPY = 18;
constexpr int SHORTEST_COPY = 3;
// Cleared below this position; the stream writes its first bytes from here to the ring's end.
constexpr int FIRST_WRITTEN = RING_SIZE - LONGEST_COPY;

// Ring position p, read when `written` bytes have been unpacked, holds a byte the stream set.
bool is_set(int p, int64_t written) { return p < FIRST_WRITTEN || p - FIRST_WRITTEN < written; }

}  // namespace

bool packed_stream_is_determinate(const uint8_t *raw, size_t size, int64_t unpacked)
{
    const int64_t watched = unpacked < LONGEST_COPY ? unpacked : LONGEST_COPY;
    int64_t written = 0;
    size_t at = 0;
    int flags = 0;
    for (int item = 0; written < watched; item = (item + 1) % 8) {
        if (item == 0) {
            if (at >= size)
                return true;
            flags = raw[at++];
        }
        if (flags >> item & 1) {  // a literal
            if (at >= size)
                return true;
            at++;
            written++;
            continue;
        }
        if (size - at < 2)
            return true;
        const int from = raw[at] | (raw[at + 1] & 0xf0) << 4;
        const int length = (raw[at + 1] & 0x0f) + SHORTEST_COPY;
        at += 2;
        for (int k = 0; k < length && written < watched; k++, written++)
            if (!is_set((from + k) % RING_SIZE, written))
                return false;
    }
    return true;
}
