// The four gnome voices, synthesised: a pitched voice source shaped by moving vowel formants.
#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr float PI = 3.14159265f;

// Formant frequencies (Hz) of an adult vowel; gnomes are small, so every voice scales them up.
struct vowel {
    float f1, f2, f3;
};
constexpr vowel VOWEL_OO = {300, 870, 2240};
constexpr vowel VOWEL_AH = {730, 1090, 2440};
constexpr vowel VOWEL_EH = {530, 1840, 2480};
constexpr vowel VOWEL_EE = {320, 2290, 3010};
constexpr vowel VOWEL_OH = {500, 800, 2500};
constexpr vowel VOWEL_MM = {260, 1100, 2300};  // a closed-mouth hum
constexpr float GNOME_TRACT = 1.25f;

// A point of a voice's course over time; the voice moves smoothly from one point to the next.
struct key {
    float t;      // seconds
    float pitch;  // fundamental, Hz
    vowel v;
    float loud;   // 0..1
    float nasal;  // 0 open, 1 humming: damps the upper formants
    float breath = 0.02f;  // breath noise through the same formants: an "h", a sigh
};

float ease(float a, float b, float u) { return a + (b - a) * (u * u * (3 - 2 * u)); }

key course_at(const std::vector<key> &keys, float t)
{
    if (t <= keys.front().t)
        return keys.front();
    for (size_t i = 1; i < keys.size(); i++)
        if (t <= keys[i].t) {
            const key &a = keys[i - 1], &b = keys[i];
            const float u = (t - a.t) / (b.t - a.t);
            return {t,
                    ease(a.pitch, b.pitch, u),
                    {ease(a.v.f1, b.v.f1, u), ease(a.v.f2, b.v.f2, u), ease(a.v.f3, b.v.f3, u)},
                    ease(a.loud, b.loud, u),
                    ease(a.nasal, b.nasal, u),
                    ease(a.breath, b.breath, u)};
        }
    return keys.back();
}

// Gain of the vocal tract at frequency f: three resonance peaks over a small floor.
float tract_gain(const key &k, float f)
{
    const float fs[3] = {k.v.f1 * GNOME_TRACT, k.v.f2 * GNOME_TRACT, k.v.f3 * GNOME_TRACT};
    const float bw[3] = {90, 120, 180};
    const float level[3] = {1.0f, 0.6f * (1 - 0.8f * k.nasal), 0.3f * (1 - 0.9f * k.nasal)};
    float g = 0.02f;
    for (int i = 0; i < 3; i++) {
        const float d = (f - fs[i]) / (bw[i] * 0.5f);
        g += level[i] / (1 + d * d);
    }
    return g;
}

// A two-pole resonator whose centre and width may change from sample to sample.
struct resonator {
    float y1 = 0, y2 = 0;

    float step(float x, float centre, float width)
    {
        const float r = std::exp(-PI * width / RATE);
        const float y = (1 - r) * x + 2 * r * std::cos(2 * PI * centre / RATE) * y1 - r * r * y2;
        y2 = y1, y1 = y;
        return y;
    }
};

// Additive synthesis: every harmonic of the glottal tone below 9 kHz, weighted by a falling
// source slope and the tract's gain, with a gentle vibrato and a little unsteadiness on the
// pitch, plus breath noise through resonators at the same formants.
std::vector<float> sing(const std::vector<key> &keys, float vibrato_hz, float vibrato_depth, uint32_t seed)
{
    const float length = keys.back().t;
    const int n = int(length * RATE);
    std::vector<float> out(size_t(n), 0.0f);
    std::vector<double> phase(64, 0.0);
    resonator formant[3];
    uint32_t noise = seed * 2654435761u + 1;
    float jitter = 0;
    for (int i = 0; i < n; i++) {
        const float t = float(i) / RATE;
        const key k = course_at(keys, t);
        noise = noise * 1664525u + 1013904223u;
        const float white = (noise >> 8) / float(1 << 24) * 2 - 1;
        jitter += (white - jitter) * 0.002f;  // a slow random drift, a few cents
        const float f0 = k.pitch * (1 + vibrato_depth * std::sin(2 * PI * vibrato_hz * t) + 0.05f * jitter);
        float s = 0;
        for (int h = 1; h < 64 && h * f0 < 9000; h++) {
            phase[size_t(h)] += 2.0 * PI * h * f0 / RATE;
            s += tract_gain(k, h * f0) / h * float(std::sin(phase[size_t(h)]));
        }
        const float fs[3] = {k.v.f1 * GNOME_TRACT, k.v.f2 * GNOME_TRACT, k.v.f3 * GNOME_TRACT};
        float breath = 0;
        for (int f = 0; f < 3; f++)
            breath += formant[f].step(white, fs[f], 150.0f + 60 * f) * (f == 0 ? 1.0f : 0.7f);
        out[size_t(i)] = s * k.loud + breath * k.breath;
    }
    return out;
}

// Raised-cosine fades at both ends, so the voice starts and stops without a click, then a
// common peak level for all four voices.
void finish(std::vector<float> &s, float fade_in, float fade_out, float peak)
{
    const int n = int(s.size()), in = int(fade_in * RATE), out = int(fade_out * RATE);
    for (int i = 0; i < n; i++) {
        float g = 1;
        if (i < in)
            g *= 0.5f - 0.5f * std::cos(PI * i / in);
        if (n - 1 - i < out)
            g *= 0.5f - 0.5f * std::cos(PI * (n - 1 - i) / out);
        s[size_t(i)] *= g;
    }
    float top = 0;
    for (float v : s)
        top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float &v : s)
            v *= peak / top;
}

void put(std::vector<unsigned char> &b, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; i++)
        b.push_back((unsigned char)(v >> (8 * i)));
}

// A mono 16-bit PCM WAV file.
void save_wav(const std::string &path, const std::vector<float> &s)
{
    std::vector<unsigned char> b;
    const uint32_t data = uint32_t(s.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(b, 36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(b, 16, 4);
    put(b, 1, 2);  // PCM
    put(b, 1, 2);  // mono
    put(b, RATE, 4);
    put(b, RATE * 2, 4);
    put(b, 2, 2);
    put(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(b, data, 4);
    for (float v : s)
        put(b, uint32_t(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)))), 2);
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

}  // namespace

void make_voices(const std::string &dir)
{
    // Headroom for a crowd: when the flock pours into an exit the "saved" voice starts many
    // times a second, and the game plays every voice at full volume in the middle. Allegro's
    // mixer gives such a voice about half its level on each channel and adds the voices up
    // before it clips, so a dozen voices at their peaks together reach 12 * 0.5 * PEAK: 0.96
    // of full scale.
    constexpr float PEAK = 0.16f;

    // Saved: a happy "hoo-ray!", rising from a short low "hoo" to a long bright "ray".
    std::vector<float> hooray = sing({{0.00f, 330, VOWEL_OO, 0.0f, 0.2f, 0.0f},
                                      {0.03f, 330, VOWEL_OO, 0.1f, 0.2f, 0.5f},
                                      {0.07f, 340, VOWEL_OO, 0.8f, 0.1f},
                                      {0.17f, 370, VOWEL_OO, 0.7f, 0.0f},
                                      {0.22f, 420, VOWEL_EH, 0.5f, 0.0f},
                                      {0.30f, 560, VOWEL_EH, 1.0f, 0.0f},
                                      {0.47f, 620, VOWEL_EE, 0.9f, 0.0f},
                                      {0.57f, 600, VOWEL_EE, 0.3f, 0.0f}},
                                     6.5f, 0.02f, 1);
    finish(hooray, 0.015f, 0.06f, PEAK);
    save_wav(dir + "/g1.wav", hooray);

    // Turning one way: a questioning "hmm?", humming upwards.
    std::vector<float> hmm = sing({{0.00f, 260, VOWEL_MM, 0.0f, 1.0f},
                                   {0.05f, 260, VOWEL_MM, 0.9f, 1.0f},
                                   {0.18f, 300, VOWEL_OH, 0.8f, 0.6f},
                                   {0.28f, 360, VOWEL_MM, 0.4f, 0.9f}},
                                  5.0f, 0.015f, 2);
    finish(hmm, 0.02f, 0.06f, PEAK * 0.8f);
    save_wav(dir + "/g2.wav", hmm);

    // Turning the other way: a two-note "mm-hm", down then up, with an open second note.
    std::vector<float> mmhm = sing({{0.00f, 300, VOWEL_MM, 0.0f, 1.0f},
                                    {0.04f, 300, VOWEL_MM, 0.9f, 1.0f},
                                    {0.12f, 280, VOWEL_MM, 0.8f, 1.0f},
                                    {0.16f, 270, VOWEL_MM, 0.15f, 1.0f, 0.5f},
                                    {0.20f, 300, VOWEL_AH, 0.8f, 0.3f},
                                    {0.30f, 340, VOWEL_AH, 0.7f, 0.2f},
                                    {0.36f, 350, VOWEL_MM, 0.3f, 0.8f}},
                                   5.0f, 0.01f, 3);
    finish(mmhm, 0.02f, 0.05f, PEAK * 0.8f);
    save_wav(dir + "/g3.wav", mmhm);

    // Lost: a falling cry, "aaah-oh", sliding down more than an octave with a shaking voice.
    std::vector<float> cry = sing({{0.00f, 700, VOWEL_AH, 0.0f, 0.0f},
                                   {0.03f, 720, VOWEL_AH, 1.0f, 0.0f},
                                   {0.25f, 560, VOWEL_AH, 0.9f, 0.0f},
                                   {0.50f, 300, VOWEL_OH, 0.6f, 0.0f},
                                   {0.65f, 220, VOWEL_OO, 0.2f, 0.3f, 0.3f}},
                                  7.5f, 0.04f, 4);
    finish(cry, 0.01f, 0.12f, PEAK);
    save_wav(dir + "/gd.wav", cry);
}
