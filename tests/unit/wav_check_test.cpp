// Voices reach Allegro's WAV reader only when their chunks, format and length are what the reader
// takes them for, and they are short.
#include "data/datafile_object.h"
#include "data/wav_check.h"

#include "datafile_bytes.h"
#include "folders.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

// Appends the lowest count bytes of value, low byte first: 22050 (0x5622) in 4 bytes becomes 22 56
// 00 00. A count above 4 would shift by the full width of value, which is undefined.
void put_little(bytes &out, uint32_t value, int count)
{
    for (int i = 0; i < count; i++)
        out.push_back(uint8_t(value >> (8 * i)));
}

// A chunk: its name, the length it claims, then its bytes.
bytes chunk(const char *name, const bytes &body, uint32_t length)
{
    // Exactly four characters are taken, without the string's terminator, so a shorter name would
    // be read past its end.
    bytes out(name, name + 4);
    put_little(out, length, 4);
    return out + body;
}
// Claims the true length. No pad byte follows an odd body; a case that needs one adds it itself.
bytes chunk(const char *name, const bytes &body) { return chunk(name, body, uint32_t(body.size())); }

// The body is 16 bytes, with the byte rate and frame size derived from the other fields: the
// defaults give 2 bytes a frame and 44100 bytes a second.
bytes format(int channels = 1, uint32_t rate = 22050, int bits = 16, int kind = 1)
{
    bytes out;
    put_little(out, uint32_t(kind), 2);
    put_little(out, uint32_t(channels), 2);
    put_little(out, rate, 4);
    put_little(out, rate * uint32_t(channels * bits / 8), 4);
    put_little(out, uint32_t(channels * bits / 8), 2);
    put_little(out, uint32_t(bits), 2);
    return chunk("fmt ", out);
}

// count is in bytes, not frames: 200 bytes are 100 frames of 16-bit mono.
bytes samples(size_t count) { return chunk("data", bytes(count, 0x40)); }

// The RIFF length leaves out its own 8-byte header but counts the four letters of WAVE, hence the
// + 4.
bytes riff(const bytes &chunks)
{
    bytes out = {'R', 'I', 'F', 'F'};
    put_little(out, uint32_t(chunks.size() + 4), 4);
    return out + bytes{'W', 'A', 'V', 'E'} + chunks;
}

TEST(WavCheck, PassesOnlyOneShortWholeVoiceAndLoadsItAsChecked)
{
    // The cases that edit this voice rely on its layout: RIFF starts at byte 0 and WAVE at byte 8.
    const bytes voice = riff(format() + samples(200));
    // Holds the whole chunk, so the 14-byte case skips the 8 bytes of name and length and drops
    // the last field, the bits.
    const bytes fmt = format();
    const struct {
        const char *what;
        bytes wav;
        // The frames that must load: 60 bytes of 8-bit stereo make 30. The limit is in seconds, so
        // 32001 frames are too long at 8000 a second, while 192000 pass at 48000.
        int frames;  // 0: refused
    } cases[] = {
        {"100 frames, mono, 16 bits", voice, 100},
        {"8-bit stereo", riff(format(2, 11025, 8) + samples(60)), 30},
        {"an odd number of 8-bit frames, then a pad byte", riff(format(1, 8000, 8) + samples(7) + bytes{0}), 7},
        {"another chunk before and after", riff(chunk("LIST", bytes(10, 'i')) + format() + samples(8) + chunk("junk", {})), 4},
        {"four seconds at 48000", riff(format(1, 48000, 8) + samples(4 * 48000)), 4 * 48000},

        {"no RIFF", with(voice, 0, 'X'), 0},
        {"no WAVE", with(voice, 8, 'X'), 0},
        {"the header only", bytes(voice.begin(), voice.begin() + 12), 0},
        {"samples without a format", riff(samples(200)), 0},
        {"samples before the format", riff(samples(200) + format()), 0},
        {"a format of 14 bytes", riff(chunk("fmt ", bytes(fmt.begin() + 8, fmt.end() - 2)) + samples(200)), 0},
        {"floating-point samples", riff(format(1, 22050, 32, 3) + samples(200)), 0},
        {"three channels", riff(format(3) + samples(600)), 0},
        {"24 bits", riff(format(1, 22050, 24) + samples(300)), 0},
        {"a rate of 0", riff(format(1, 0) + samples(200)), 0},
        {"a rate of 96000", riff(format(1, 96000) + samples(200)), 0},
        {"no frames", riff(format() + samples(0)), 0},
        {"half a frame", riff(format() + samples(201)), 0},
        {"a length of -2^31", riff(format() + chunk("data", bytes(200, 0), 0x80000000u)), 0},
        {"more samples claimed than there are", riff(format() + chunk("data", bytes(200, 0), 202)), 0},
        {"longer than four seconds", riff(format(1, 8000, 8) + samples(4 * 8000 + 1)), 0},
        {"a second data chunk", riff(format() + samples(200) + samples(200)), 0},
        {"a second format", riff(format() + format(2) + samples(200)), 0},
        {"a chunk of negative length", riff(chunk("LIST", {}, 0xfffffff0u) + format() + samples(200)), 0},
        {"a chunk name with no length", riff(format() + samples(200) + bytes{'L', 'I', 'S', 'T', 0}), 0},
    };
    // Declared outside the loop because every case rewrites the same file in it.
    const scratch_folder folder;
    const std::string path = folder.file("voices.dat");
    for (const auto &c : cases) {
        // The check sees the bare bytes here; below, the same bytes go through a datafile and the
        // loader, which must reach the same verdict.
        EXPECT_EQ(wav_is_sound(c.wav.data(), c.wav.size()), c.frames > 0) << c.what;
        ASSERT_TRUE(write_bytes(path, datafile_holding("g1.wav", "DATA", c.wav)));
        SAMPLE *s = load_wav_object((path + "#g1.wav").c_str());
        // A refused voice gives a null sample and counts as 0. Allegro's len is in frames, so it
        // compares directly, whatever the channels and bits.
        EXPECT_EQ(s ? int(s->len) : 0, c.frames) << c.what;
        if (s)
            destroy_sample(s);
    }
}

}  // namespace
