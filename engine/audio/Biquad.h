#pragma once

namespace Engine {

// A second-order filter (the usual audio-cookbook forms), one sample at a time.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, float cutoff, float q, float sampleRate);
    void SetCutoff(float cutoff);
    float Process(float input);

private:
    Kind kind_;
    float q_;
    float sampleRate_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace Engine
