/*
 * Turns a cutoff and q into filter coefficients and runs them over a signal sample by sample. The
 * last two inputs and outputs are kept between calls, so an instance serves one signal at a time.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

Biquad::Biquad(Kind kind, float cutoff, float q, float sampleRate)
    : kind_(kind), q_(std::max(q, 0.05f)), sampleRate_(sampleRate) {
    SetCutoff(cutoff);
}

void Biquad::SetCutoff(float cutoff) {
    // At 48000 Hz the cutoff stops at 21600, short of half the rate.
    const float nyquistSafe = 0.45f * sampleRate_;
    const float w = 2.0f * std::numbers::pi_v<float> * std::clamp(cutoff, 10.0f, nyquistSafe) / sampleRate_;
    const float cosW = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q_);
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind_) {
    case Kind::LowPass:
        b0 = (1.0f - cosW) / 2.0f;
        b1 = 1.0f - cosW;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0f + cosW) / 2.0f;
        b1 = -(1.0f + cosW);
        b2 = b0;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0.0f;
        b2 = -alpha;
        break;
    }
    // Dividing by a0 here spares Process the division.
    const float a0 = 1.0f + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cosW / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float input) {
    const float output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first, or x1_ would be lost.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

}  // namespace Engine
