// The WAV check: the RIFF header, then each chunk as the reader walks it.
#include "data/wav_check.h"

#include <cstring>

namespace {

uint32_t little_long(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
int little_word(const uint8_t *p) { return p[0] | p[1] << 8; }

struct voice_format {
    int channels, bits;
    int64_t rate;
};

// The 16 bytes the reader takes of a "fmt " chunk.
bool format_is_sound(const uint8_t *p, voice_format &f)
{
    f = {little_word(p + 2), little_word(p + 14), little_long(p + 4)};
    return little_word(p) == 1 && (f.channels == 1 || f.channels == 2) && (f.bits == 8 || f.bits == 16) &&
           f.rate >= LOWEST_VOICE_RATE && f.rate <= HIGHEST_VOICE_RATE;
}

bool samples_are_sound(int64_t length, const voice_format &f)
{
    const int64_t frame_bytes = f.channels * f.bits / 8;
    return length >= frame_bytes && length % frame_bytes == 0 &&
           length / frame_bytes <= f.rate * LONGEST_VOICE_SECONDS;
}

}  // namespace

bool wav_is_sound(const uint8_t *data, size_t size)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    voice_format format{};
    bool formatted = false, voiced = false;
    size_t at = 12;
    // The reader stops where no whole chunk name is left.
    while (size - at >= 4) {
        const uint8_t *name = data + at;
        if (size - at < 8)
            return false;  // the reader would take a length of -1
        const int64_t length = int32_t(little_long(data + at + 4));
        at += 8;
        const size_t left = size - at;
        if (length < 0)
            return false;
        if (std::memcmp(name, "fmt ", 4) == 0) {
            if (formatted || voiced || length < 16 || left < 16 || !format_is_sound(data + at, format))
                return false;
            formatted = true;
        } else if (std::memcmp(name, "data", 4) == 0) {
            if (!formatted || voiced || uint64_t(length) > left || !samples_are_sound(length, format))
                return false;
            voiced = true;
        }
        // The rest of the chunk is skipped up to the end of the bytes.
        at += uint64_t(length) < left ? size_t(length) : left;
    }
    return voiced;
}
