/*
 * Builds test tones and boils sample buffers down to single figures, so that audio tests can judge
 * sound by level, peak and pitch instead of sample by sample. Sine supplies a clip of known
 * content, and the measuring helpers read any span of floats without changing it.
 */
#pragma once

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace AudioTest {

inline Engine::AudioClip Sine(float frequency, float amplitude, float seconds, int sampleRate = 48000) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * i / sampleRate);
    }
    return Engine::AudioClip("sine", std::move(samples), sampleRate);
}

// One channel of interleaved samples.
inline std::vector<float> Channel(std::span<const float> interleaved, int channels, int channel) {
    std::vector<float> out;
    // Starts at the channel's own offset and steps a whole frame at a time: with 2 channels,
    // channel 1 takes samples 1, 3, 5.
    for (std::size_t i = channel; i < interleaved.size(); i += channels) out.push_back(interleaved[i]);
    return out;
}

inline float Rms(std::span<const float> samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

inline float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

// Zero crossings upwards: the frequency of a clean tone times its length.
inline int RisingCrossings(std::span<const float> samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // The first sample has no predecessor, so a sine that starts at 0 does not count its
        // opening rise: one second of 440 Hz gives about 439.
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++count;
    }
    return count;
}

inline std::string SourceDir() {
    return SIEGEDROP_SOURCE_DIR;
}

}  // namespace AudioTest
