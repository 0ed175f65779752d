/*
 * Tests the building blocks of synthesised sound, from envelope, noise and filter up to a whole
 * layer rendered from them. Layers go through Render, which starts from an empty buffer and
 * returns what RenderInto added, so the size of the result is itself under test. Pitch is then
 * read from rising zero crossings, level from RMS and colour from Roughness, with tolerances
 * instead of exact waveforms.
 */
#include "engine/audio/SynthLayer.h"

#include <gtest/gtest.h>

#include "engine/audio/Biquad.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/NoiseGenerator.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using AudioTest::RisingCrossings;
using AudioTest::Rms;
using Engine::SynthLayer;

constexpr float kRate = 44100.0f;

std::vector<float> Render(const SynthLayer& layer, SynthLayer::Context context = {}) {
    // The context is a copy, so setting the rate here leaves the caller's untouched and puts every
    // layer at kRate.
    context.sampleRate = kRate;
    std::vector<float> mix;
    layer.RenderInto(mix, context, 0);
    return mix;
}

// Mean size of the sample-to-sample step relative to the level: high for hiss, low for rumble.
float Roughness(std::span<const float> samples) {
    double steps = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) steps += std::fabs(samples[i] - samples[i - 1]);
    // Dividing by the level makes takes of different loudness comparable. The input must be
    // neither empty nor silent, or this divides by zero.
    return static_cast<float>(steps / samples.size()) / Rms(samples);
}

TEST(Envelope, RisesDecaysHoldsAndReleases) {
    // The cases trace these numbers: a linear rise over 0.1 s, a fall to 0.5 over 0.2 s and a
    // release over the last 0.3 s. The 2 bends the falls: halfway through the decay the level is
    // 0.5 + 0.5 * 0.5^2 = 0.625, and halfway through the release 0.5 * 0.5^2 = 0.125.
    const Engine::Envelope envelope{0.1f, 0.2f, 0.5f, 0.3f, 2.0f};
    const struct {
        float time;
        float level;
    } cases[] = {
        {-0.1f, 0.0f}, {0.0f, 0.0f},  {0.05f, 0.5f},   {0.1f, 1.0f}, {0.2f, 0.625f},
        {0.3f, 0.5f},  {0.69f, 0.5f}, {0.85f, 0.125f}, {1.0f, 0.0f}, {1.2f, 0.0f},
    };
    // The second argument is the whole length with the release inside it, so the release begins at
    // 0.7 s and not at 1.0 s.
    for (const auto& c : cases) EXPECT_NEAR(envelope.Level(c.time, 1.0f), c.level, 0.01f) << "t = " << c.time;
}

TEST(SynthLayer, ToneHasItsPitchAndSweepsIt) {
    SynthLayer tone;
    tone.wave = SynthLayer::Wave::Sine;
    tone.frequency = 440.0f;
    tone.duration = 1.0f;
    const auto steady = Render(tone);
    EXPECT_EQ(steady.size(), 44100u);
    EXPECT_NEAR(RisingCrossings(steady), 440, 2);
    EXPECT_NEAR(Rms(steady), 0.707f, 0.01f);

    SynthLayer::Context higher;
    higher.pitch = 2.0f;  // a variant an octave up is also half as long
    const auto up = Render(tone, higher);
    EXPECT_EQ(up.size(), 22050u);
    // Twice the frequency for half the time gives the same number of crossings.
    EXPECT_NEAR(RisingCrossings(up), 440, 2);

    tone.frequencyEnd = 110.0f;
    const auto falling = Render(tone);
    const auto head = std::span<const float>(falling).first(4410);
    const auto tail = std::span<const float>(falling).last(4410);
    // 4410 samples are a tenth of a second: about 40 crossings near 440 Hz against about 12 near
    // the end, so a factor of 3 leaves some room.
    EXPECT_GT(RisingCrossings(head), 3 * RisingCrossings(tail));
    EXPECT_NEAR(RisingCrossings(tail), 11.5, 2);  // about 115 Hz over the last tenth
}

TEST(SynthLayer, InstrumentLayerPlaysTheNoteForItsLength) {
    SynthLayer layer;
    layer.wave = SynthLayer::Wave::Square;
    // Multiplies the note's frequency: 110 Hz becomes 220 Hz, which gives 110 crossings in the
    // first half second.
    layer.ratio = 2.0f;
    layer.envelope.release = 0.1f;
    SynthLayer::Context note;
    note.noteFrequency = 110.0f;
    note.noteSeconds = 0.5f;
    const auto samples = Render(layer, note);
    // The release comes on top of the note's length: 0.5 s + 0.1 s is 26460 samples.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(0.6f * kRate));
    EXPECT_NEAR(RisingCrossings(std::span<const float>(samples).first(22050)), 110, 2);
}

TEST(SynthLayer, EveryLayerEndsAtSilence) {
    SynthLayer layer;
    layer.wave = SynthLayer::Wave::Saw;
    layer.frequency = 97.0f;
    layer.duration = 0.2f;  // held to the end, no release written
    const auto samples = Render(layer);
    // Adds up two samples 7 apart, because a single one could happen to sit on a zero crossing and
    // look like silence.
    EXPECT_GT(std::fabs(samples[samples.size() / 2]) + std::fabs(samples[samples.size() / 2 + 7]), 0.01f);
    EXPECT_LT(std::fabs(samples.back()), 0.02f);
}

TEST(NoiseGenerator, ColoursGetDarkerAndSeedsRepeat) {
    auto take = [](Engine::NoiseGenerator::Color color, std::uint32_t seed) {
        Engine::NoiseGenerator noise(color, seed);
        std::vector<float> samples(20000);
        for (float& s : samples) s = noise.Next();
        return samples;
    };
    using Color = Engine::NoiseGenerator::Color;
    const auto white = take(Color::White, 1);
    const auto pink = take(Color::Pink, 1);
    const auto brown = take(Color::Brown, 1);
    EXPECT_GT(Roughness(white), 1.5f * Roughness(pink));
    EXPECT_GT(Roughness(pink), 1.5f * Roughness(brown));
    for (const auto* samples : {&white, &pink, &brown}) {
        EXPECT_GT(Rms(*samples), 0.05f);
        EXPECT_LT(AudioTest::Peak(*samples), 1.5f);
    }
    EXPECT_EQ(white, take(Color::White, 1));
    EXPECT_NE(white, take(Color::White, 2));
}

TEST(Biquad, PassesItsBandAndCutsTheOther) {
    auto levelThrough = [](Engine::Biquad::Kind kind, float cutoff, float frequency) {
        Engine::Biquad filter(kind, cutoff, 0.707f, kRate);
        const auto sine = AudioTest::Sine(frequency, 1.0f, 0.5f, 44100);
        std::vector<float> out;
        for (float s : sine.FloatSamples()) out.push_back(filter.Process(s));
        // Measures only the second half, once the filter has settled from its start. Dividing by
        // the RMS of a full-scale sine turns the level into a gain, 1 meaning unchanged.
        return Rms(std::span<const float>(out).last(11025)) / 0.7071f;
    };
    using Kind = Engine::Biquad::Kind;
    EXPECT_NEAR(levelThrough(Kind::LowPass, 1000, 100), 1.0f, 0.05f);
    // 8000 Hz is three octaves above the cutoff, and a second-order slope quarters the level per
    // octave: about 1/64, or 0.016.
    EXPECT_LT(levelThrough(Kind::LowPass, 1000, 8000), 0.03f);
    EXPECT_NEAR(levelThrough(Kind::HighPass, 1000, 8000), 1.0f, 0.05f);
    EXPECT_LT(levelThrough(Kind::HighPass, 1000, 100), 0.03f);
    EXPECT_NEAR(levelThrough(Kind::BandPass, 1000, 1000), 1.0f, 0.05f);
    // The band-pass falls off more gently on each side, to roughly 0.14 a decade below its centre,
    // hence the looser limit.
    EXPECT_LT(levelThrough(Kind::BandPass, 1000, 100), 0.2f);
}

}  // namespace
