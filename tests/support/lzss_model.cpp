// The LZSS unpacker model: a ring of known and unknown bytes.
#include "lzss_model.h"

namespace {

// Unpacks a stream into ints rather than bytes, so that UNSET_BYTE stays distinct from all 256
// byte values. Copies carry the mark from the ring into the output, where model_is_determinate
// looks for it.
constexpr int RING = 4096, STARTS_AT = 4096 - 18;

}  // namespace

std::vector<int> model_unpack(const uint8_t *raw, size_t size, int64_t wanted)
{
    std::vector<int> ring(RING, 0), out;
    for (int p = STARTS_AT; p < RING; p++)
        ring[p] = UNSET_BYTE;
    int r = STARTS_AT;
    size_t at = 0;
    const auto put = [&](int byte) {
        out.push_back(byte);
        ring[r] = byte;
        r = (r + 1) % RING;
    };
    while (int64_t(out.size()) < wanted && at < size) {
        const int flags = raw[at++];
        for (int bit = 0; bit < 8 && int64_t(out.size()) < wanted; bit++) {
            if (flags >> bit & 1) {
                if (at >= size)
                    return out;
                put(raw[at++]);
                continue;
            }
            if (size - at < 2)
                return out;
            // The bytes bc a2 give position 0xabc and length 5.
            const int from = raw[at] | (raw[at + 1] & 0xf0) << 4, length = (raw[at + 1] & 0x0f) + 3;
            at += 2;
            // Byte by byte, since a copy may overlap its own output: starting one behind r, it
            // repeats the last byte.
            for (int k = 0; k < length && int64_t(out.size()) < wanted; k++)
                put(ring[(from + k) % RING]);
        }
    }
    return out;
}

bool model_is_determinate(const std::vector<int> &unpacked)
{
    for (const int byte : unpacked)
        if (byte == UNSET_BYTE)
            return false;
    return true;
}
