/*
 * Mixes a sound's layers into one buffer and levels the result. RenderVariant builds a context
 * from the variant, calls Mix and scales the samples, while Mix alone leaves the level to its
 * caller. VariantFrames must fill its context just as RenderVariant does, or the two lengths would
 * drift apart.
 */
#include "engine/audio/SynthSound.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::vector<float> SynthSound::Mix(const SynthLayer::Context& context) const {
    std::vector<float> mix;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        layers[i].RenderInto(mix, context, static_cast<std::uint32_t>(i));
    }
    return mix;
}

std::vector<float> SynthSound::RenderVariant(float sampleRate, const Variant& variant) const {
    SynthLayer::Context context;
    context.sampleRate = sampleRate;
    context.pitch = variant.pitch;
    context.seed = variant.seed;
    std::vector<float> samples = Mix(context);
    if (!NormalizePeak(samples, peak * variant.gain)) return {};
    return samples;
}

std::size_t SynthSound::VariantFrames(float sampleRate, const Variant& variant) const {
    SynthLayer::Context context;
    context.sampleRate = sampleRate;
    context.pitch = variant.pitch;
    context.seed = variant.seed;
    std::size_t frames = 0;
    // Layers overlap, so the length is the furthest end, not the sum.
    for (const auto& layer : layers) frames = std::max(frames, layer.FirstFrame(context) + layer.FrameCount(context));
    return frames;
}

bool SynthSound::NormalizePeak(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float sample : samples) loudest = std::fmax(loudest, std::fabs(sample));
    // Stops before dividing by a peak near zero, leaving the samples unchanged.
    if (loudest < 1e-6f) return false;
    const float scale = peak / loudest;
    for (float& sample : samples) sample *= scale;
    return true;
}

}  // namespace Engine
