/*
 * Checks the loudness meter with sines whose reading can be worked out on paper. Each case builds
 * float samples at kRate, hands them to one of the static measuring functions and compares the
 * result with a level in LUFS or with a share of the energy between 0 and 1. Mixed tones and
 * silence cover the cases that a single tone cannot show.
 */
#include "engine/audio/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using Engine::LoudnessMeter;

constexpr int kRate = 48000;

std::vector<float> SineSamples(float frequency, float amplitude, float seconds) {
    const auto clip = AudioTest::Sine(frequency, amplitude, seconds, kRate);
    return clip.FloatSamples();
}

TEST(LoudnessMeter, WeightsTonesAsTheEarHearsThem) {
    auto lufs = [](float frequency, float amplitude) {
        return LoudnessMeter::LoudestMomentary(SineSamples(frequency, amplitude, 1.0f), kRate);
    };
    // A full-scale 997 Hz tone in one channel is -3.01 LUFS by definition.
    EXPECT_NEAR(lufs(997, 1.0f), -3.01, 0.05);
    // A tenth of the amplitude is 20 dB less: -3.01 - 20 = -23.01.
    EXPECT_NEAR(lufs(997, 0.1f), -23.01, 0.05);
    // The treble is lifted by a few dB, the deepest bass cut.
    EXPECT_GT(lufs(4000, 0.1f) - lufs(997, 0.1f), 2.0);
    EXPECT_LT(lufs(4000, 0.1f) - lufs(997, 0.1f), 4.5);
    EXPECT_LT(lufs(25, 0.1f) - lufs(997, 0.1f), -3.0);
    EXPECT_NEAR(lufs(300, 0.1f), lufs(997, 0.1f), 1.0);  // the shelf begins below 1 kHz
    // Silence has no finite level in decibels, so the reading must be infinite.
    EXPECT_TRUE(std::isinf(LoudnessMeter::LoudestMomentary(std::vector<float>(kRate, 0.0f), kRate)));
}

TEST(LoudnessMeter, ReadsTheLoudestTenthOfASecond) {
    std::vector<float> quietThenBurst = SineSamples(997, 0.01f, 2.0f);
    const auto burst = SineSamples(997, 0.5f, 0.1f);
    // Overwrites the 4800 samples after the first second. The two-second buffer must stay long
    // enough to hold them.
    std::copy(burst.begin(), burst.end(), quietThenBurst.begin() + kRate);
    // Half amplitude is about -6.02 dB, so some -9.03 is expected. Averaging the burst over 0.4 s
    // would read about 6 dB lower and fail.
    EXPECT_NEAR(LoudnessMeter::LoudestMomentary(quietThenBurst, kRate), -3.01 + 20.0 * std::log10(0.5), 0.3);
}

TEST(LoudnessMeter, ShareBelowAFrequencyFollowsWhereTheEnergyIs) {
    EXPECT_GT(LoudnessMeter::ShareOfEnergyBelow(SineSamples(60, 0.5f, 1.0f), kRate, 150.0), 0.95);
    EXPECT_LT(LoudnessMeter::ShareOfEnergyBelow(SineSamples(1000, 0.5f, 1.0f), kRate, 150.0), 0.01);
    std::vector<float> mix = SineSamples(60, 0.5f, 1.0f);
    const auto high = SineSamples(2000, 0.5f, 1.0f);
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += high[i];
    // Tones of equal amplitude carry equal energy, and only the 60 Hz one lies below 150 Hz, hence
    // a half.
    EXPECT_NEAR(LoudnessMeter::ShareOfEnergyBelow(mix, kRate, 150.0), 0.5, 0.05);
    // With no energy at all the share is exactly 0, not the NaN of a division of 0 by 0.
    EXPECT_EQ(LoudnessMeter::ShareOfEnergyBelow(std::vector<float>(100, 0.0f), kRate, 150.0), 0.0);
}

TEST(LoudnessMeter, ShareInABandCountsOnlyWhatLiesInIt) {
    auto share = [](float frequency) {
        return LoudnessMeter::ShareOfEnergyBetween(SineSamples(frequency, 0.5f, 1.0f), kRate, 1000.0, 5000.0);
    };
    EXPECT_GT(share(2500), 0.9);
    EXPECT_LT(share(150), 0.01);
    EXPECT_LT(share(12000), 0.02);
    std::vector<float> mix = SineSamples(100, 0.5f, 1.0f);
    const auto presence = SineSamples(2500, 0.5f, 1.0f);
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += presence[i];
    EXPECT_NEAR(LoudnessMeter::ShareOfEnergyBetween(mix, kRate, 1000.0, 5000.0), 0.5, 0.05);
    EXPECT_EQ(LoudnessMeter::ShareOfEnergyBetween(std::vector<float>(100, 0.0f), kRate, 1000.0, 5000.0), 0.0);
}

}  // namespace
