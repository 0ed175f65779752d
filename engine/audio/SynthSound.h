#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SynthLayer.h"

namespace Engine {

// A sound written as layers mixed together. An effect also lists its variants (the
// interchangeable takes of one sound) and the peak each take is levelled to; an
// instrument of a music track is rendered once per note instead.
struct SynthSound {
    struct Variant {
        float pitch = 1.0f;
        std::uint32_t seed = 1;
        float gain = 1.0f;
    };

    std::vector<SynthLayer> layers;
    float peak = 0.8f;
    std::vector<Variant> variants;
    int priority = 0;
    int maxCopies = 0;  // 0: no limit
    float level = 1.0f;
    float duckMusic = 0.0f;  // seconds

    std::vector<float> Mix(const SynthLayer::Context& context) const;
    // One take, levelled so its loudest sample is peak × variant gain. Empty when the
    // layers render nothing audible.
    std::vector<float> RenderVariant(float sampleRate, const Variant& variant) const;
    // How many frames RenderVariant gives, without rendering.
    std::size_t VariantFrames(float sampleRate, const Variant& variant) const;

    // Scales `samples` so the loudest one is `peak`; false when they are all (near) zero.
    static bool NormalizePeak(std::vector<float>& samples, float peak);
};

}  // namespace Engine
