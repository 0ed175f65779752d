#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/Biquad.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/NoiseGenerator.h"

namespace Engine {

// One voice of a synthesised sound: a tone (with a pitch sweep and vibrato) or filtered
// noise, shaped by an envelope, optional tremolo and soft saturation, placed at `start`.
struct SynthLayer {
    enum class Source { Tone, Noise };
    enum class Wave { Sine, Square, Saw, Triangle };
    enum class Sweep { Exponential, Linear };

    struct Filter {
        Biquad::Kind kind = Biquad::Kind::LowPass;
        float cutoff = 1000.0f;
        std::optional<float> cutoffEnd;  // swept exponentially over the layer
        float q = 0.707f;
    };

    // How one rendering differs from the written layer: a variant's pitch (frequencies
    // times `pitch`, times divided by it), a noise seed, and for an instrument note its
    // frequency and held length.
    struct Context {
        float sampleRate = 44100.0f;
        float pitch = 1.0f;
        std::uint32_t seed = 1;
        std::optional<float> noteFrequency;
        float noteSeconds = 0.0f;
    };

    Source source = Source::Tone;
    Wave wave = Wave::Sine;
    NoiseGenerator::Color color = NoiseGenerator::Color::White;
    float frequency = 440.0f;
    std::optional<float> frequencyEnd;
    float ratio = 1.0f;  // of the note frequency, in instruments
    Sweep sweep = Sweep::Exponential;
    std::optional<float> sweepTime;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    float start = 0.0f;
    std::optional<float> duration;  // instruments may leave it to the note
    float gain = 1.0f;
    Envelope envelope;
    std::vector<Filter> filters;
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;
    float drive = 0.0f;

    // Length in seconds once rendered in `context`.
    float Seconds(const Context& context) const;
    float StartSeconds(const Context& context) const { return start / context.pitch; }
    // Where the layer starts in the mix, and how many frames it lasts, once rendered in `context`.
    std::size_t FirstFrame(const Context& context) const;
    std::size_t FrameCount(const Context& context) const;
    // Adds the layer into `mix`, growing it when needed.
    void RenderInto(std::vector<float>& mix, const Context& context, std::uint32_t layerIndex) const;
};

}  // namespace Engine
