// Checking a WAV voice's bytes before Allegro's reader sees them.
#pragma once

#include <cstddef>
#include <cstdint>

// A voice is short: at most this long, at a rate of 4000 to 48000 frames a second.
constexpr int LONGEST_VOICE_SECONDS = 4;
constexpr int LOWEST_VOICE_RATE = 4000, HIGHEST_VOICE_RATE = 48000;

// True when Allegro's WAV reader reads these bytes as one whole voice within the limits above:
// "RIFF" and "WAVE", then chunks as the reader walks them (a name, a little-endian length, its
// bytes; no padding), among them one "fmt " chunk of at least 16 bytes (plain PCM, 1 or 2
// channels of 8 or 16 bits) and after it one "data" chunk of at least one whole frame, whole
// frames only, every byte there. Any other chunk is skipped by its length, which may not be
// negative; a second "fmt " or "data" chunk is refused (the reader would make a second sample and
// lose the first).
bool wav_is_sound(const uint8_t *data, size_t size);
