/*
 * Pins down how float samples become 16-bit steps and how closely they come back. A table of hard
 * cases goes through both a clip filled by a callback and one given its samples outright, so both
 * must round and clamp alike. A sine that stays below full scale then checks the return trip.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Engine::AudioClip;

TEST(AudioClip, KeepsEachSampleAsTheNearest16BitStepWithinFullScale) {
    const struct {
        float sample;
        std::int16_t kept;
    } cases[] = {
        {0.0f, 0},
        {1.0f, 32767},
        {-1.0f, -32767},
        {0.5f, 16384},                 // 16383.5 rounds away from zero
        {1.0f / 32767.0f * 0.49f, 0},  // under half a step is silence
        {1.7f, 32767},                 // too loud: held at full scale, never wrapped round
        {-3.0f, -32767},
        {std::numeric_limits<float>::infinity(), 32767},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    std::vector<float> samples;
    for (const auto& c : cases) samples.push_back(c.sample);
    // This clip gets its samples from the callback, so MakeNow must succeed before they can be
    // compared.
    const AudioClip made = AudioClip::Pending("made", samples.size(), 8000, [samples] { return samples; });
    ASSERT_TRUE(made.MakeNow());
    const AudioClip given("given", samples, 8000);
    for (const AudioClip& clip : {made, given}) {
        const auto kept = clip.Samples16();
        ASSERT_EQ(kept.size(), samples.size()) << clip.Name();
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(kept[i], cases[i].kept) << clip.Name() << ": sample " << cases[i].sample;
        }
    }
}

TEST(AudioClip, ItsFloatSamplesAreTheMadeOnesToWithinHalfAStep) {
    std::vector<float> sine(4000);
    for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = 0.8f * std::sin(0.05f * static_cast<float>(i));
    const AudioClip clip("sine", sine, 8000);
    const std::vector<float> back = clip.FloatSamples();
    ASSERT_EQ(back.size(), sine.size());
    // Rounding to the nearest step of 1/32767 is off by at most half a step, about 0.000015; the
    // extra 1e-7 allows for float arithmetic.
    for (std::size_t i = 0; i < sine.size(); ++i) ASSERT_NEAR(back[i], sine[i], 0.5f / 32767.0f + 1e-7f) << i;
}

}  // namespace
