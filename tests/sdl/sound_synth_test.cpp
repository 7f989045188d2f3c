/*
 * Checks the synthesised sounds as plain sample data, with no audio device involved.
 * SynthesizeSound fills a Pcm for a name and an optional rate, and the tests measure its length,
 * loudness, ends and steps between samples. The last test feeds a handmade Pcm to EncodeWav and
 * reads the header back byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backends/draw/SoundSynth.h"

namespace pz {
namespace {

// Samples are widened to int, so -32768 keeps its magnitude and gives a hair above 1. No samples
// give 0.
float Peak(const Pcm& p) {
    int m = 0;
    for (int16_t v : p.samples) m = std::max(m, std::abs(int(v)));
    return float(m) / 32767.0f;
}

TEST(SoundSynth, EverySoundTheScenesNameIsMadeQuietAndSoft) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
        bool loops;
    };
    const Case cases[] = {
        {"sounds/pop", 0.05, 0.5, false},    {"sounds/click", 0.02, 0.3, false},
        {"sounds/whoosh", 0.2, 1.0, false},  {"sounds/pour", 0.5, 3.0, false},
        {"sounds/sizzle", 0.5, 3.0, true},   {"sounds/chomp", 0.1, 0.6, false},
        {"sounds/coin", 0.2, 1.0, false},    {"sounds/ding", 0.3, 2.0, false},
        {"sounds/music_loop", 8.0, 16.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pcm p;
        ASSERT_TRUE(SynthesizeSound(c.name, p));
        EXPECT_GE(p.seconds(), c.minSeconds);
        EXPECT_LE(p.seconds(), c.maxSeconds);
        float peak = Peak(p);
        EXPECT_GT(peak, 0.05f);   // audible
        EXPECT_LE(peak, 0.40f);   // quiet by default, never near full scale
        // No click at either end: a one-off starts and ends near silence, and a
        // loop's end joins its start.
        float first = std::abs(p.samples.front()) / 32767.0f, last = std::abs(p.samples.back()) / 32767.0f;
        if (c.loops) {
            // When a loop repeats, its first sample follows its last, so the difference between
            // them matters and not how loud either is.
            EXPECT_LT(std::abs(p.samples.back() - p.samples.front()) / 32767.0f, 0.05f);
        } else {
            EXPECT_LT(first, 0.02f);
            EXPECT_LT(last, 0.02f);
        }
        // Soft: no sample leaps like a click would.
        int jump = 0;
        // The subtraction is done in int, so even a leap across the full 16-bit range does not
        // overflow.
        for (size_t i = 1; i < p.samples.size(); ++i) jump = std::max(jump, std::abs(p.samples[i] - p.samples[i - 1]));
        EXPECT_LT(float(jump) / 32767.0f, 0.25f);
    }
}

TEST(SoundSynth, KnowsItsNamesAndMakesThemAtTheAskedRate) {
    for (const std::string& n : SynthesizedSoundNames()) {
        Pcm p;
        EXPECT_TRUE(SynthesizeSound(n, p)) << n;
    }
    Pcm slow, fast;
    ASSERT_TRUE(SynthesizeSound("sounds/pop", slow, 22050));
    // Twice the rate means twice the samples for the same length; the millisecond allows for
    // rounding to whole samples.
    ASSERT_TRUE(SynthesizeSound("sounds/pop", fast, 44100));
    EXPECT_EQ(fast.sampleRate, 44100);
    EXPECT_NEAR(fast.seconds(), slow.seconds(), 0.001);
    Pcm none;
    EXPECT_FALSE(SynthesizeSound("sounds/trumpet", none));
    EXPECT_FALSE(SynthesizeSound("sounds/pop", none, 0));
}

TEST(SoundSynth, TheSameSoundEveryRun) {
    Pcm a, b;
    ASSERT_TRUE(SynthesizeSound("sounds/sizzle", a));
    // Any noise in the sound has to be repeatable, since the two results must match sample for
    // sample.
    ASSERT_TRUE(SynthesizeSound("sounds/sizzle", b));
    EXPECT_EQ(a.samples, b.samples);
}

TEST(SoundSynth, WavHeaderDescribesTheSamples) {
    Pcm p;
    p.sampleRate = 22050;
    p.samples = {0, 1000, -1000, 32767};
    std::string w = EncodeWav(p);
    ASSERT_EQ(w.size(), 44u + 8u);
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(w.substr(36, 4), "data");
    // Each byte goes through uint8_t first, because a signed char such as 0xe8 would otherwise
    // spread its sign over the higher bits.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(w[at])) | uint32_t(uint8_t(w[at + 1])) << 8 | uint32_t(uint8_t(w[at + 2])) << 16 |
               uint32_t(uint8_t(w[at + 3])) << 24;
    };
    // The RIFF size leaves out its own first 8 bytes: 52 bytes in all give 44, which is 36 of
    // header and 8 of samples.
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(uint8_t(w[44 + 2]), 0xe8);  // 1000 little-endian
    EXPECT_EQ(uint8_t(w[44 + 3]), 0x03);
}

}  // namespace
}  // namespace pz
