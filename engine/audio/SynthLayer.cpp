/*
 * Renders one layer of a sound by adding its samples into a shared mix buffer. RenderInto first
 * fits times, frequencies and filters to the context, then passes each frame through oscillator or
 * noise, filters, envelope, tremolo, drive and end fade. Phase, swept frequency and filter state
 * carry over from frame to frame, so frames must be made in order. The length methods do the same
 * rounding RenderInto relies on, so a caller can learn a layer's extent without rendering it.
 */
#include "engine/audio/SynthLayer.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kEndFadeSeconds = 0.002f;  // every layer ends at zero, so nothing clicks
constexpr int kFilterUpdateInterval = 16;
constexpr int kEnvelopeInterval = 16;

// Removes the steps of a naive saw or square that would alias into audible whistles.
float PolyBlep(float phase, float step) {
    // Just after the wrap, t runs from 0 to 1 and the correction from -1 to 0: a quarter step in
    // gives 0.25 + 0.25 - 0.0625 - 1 = -0.5625. A zero step enters neither branch, so nothing is
    // divided by zero.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillate(SynthLayer::Wave wave, float phase, float step) {
    switch (wave) {
    case SynthLayer::Wave::Sine: return std::sin(kTwoPi * phase);
    // The saw drops from 1 to -1 at the wrap; the correction pulls both sides of the jump towards
    // 0.
    case SynthLayer::Wave::Saw: return 2.0f * phase - 1.0f - PolyBlep(phase, step);
    case SynthLayer::Wave::Square: {
        float value = phase < 0.5f ? 1.0f : -1.0f;
        value += PolyBlep(phase, step);
        // The falling edge sits at phase 0.5, so the phase is shifted half a cycle to bring it to
        // the wrap, and the correction is subtracted because this edge goes down.
        value -= PolyBlep(std::fmod(phase + 0.5f, 1.0f), step);
        return value;
    }
    // Runs from 1 at phase 0 to -1 at 0.5 and back; it has no jump, so it needs no correction.
    case SynthLayer::Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    }
    return 0.0f;
}

// Equal fractions multiply by equal ratios: 200 to 800 is at 400 halfway. `from` must not be zero,
// and both ends need the same sign.
float ExponentialSweep(float from, float to, float fraction) {
    if (fraction >= 1.0f) return to;
    return from * std::pow(to / from, fraction);
}

}  // namespace

float SynthLayer::Seconds(const Context& context) const {
    // A written duration wins over the note's length: 0.5 s at pitch 2 lasts 0.25 s. Without one,
    // the release is added after the held time.
    if (duration) return *duration / context.pitch;
    return context.noteSeconds + envelope.release / context.pitch;
}

std::size_t SynthLayer::FirstFrame(const Context& context) const {
    return static_cast<std::size_t>(std::lround(StartSeconds(context) * context.sampleRate));
}

std::size_t SynthLayer::FrameCount(const Context& context) const {
    return static_cast<std::size_t>(std::lround(Seconds(context) * context.sampleRate));
}

void SynthLayer::RenderInto(std::vector<float>& mix, const Context& context, std::uint32_t layerIndex) const {
    const float rate = context.sampleRate;
    const float pitch = context.pitch;
    const float seconds = Seconds(context);
    const std::size_t first = FirstFrame(context);
    const std::size_t count = FrameCount(context);
    // Only ever grows the buffer, so what earlier layers added is kept.
    if (mix.size() < first + count) mix.resize(first + count, 0.0f);

    Envelope shape = envelope;
    shape.attack /= pitch;
    shape.decay /= pitch;
    shape.release /= pitch;

    // A note's frequency already sets the pitch, so only the fixed frequency is multiplied by
    // `pitch`.
    const float baseFrequency = context.noteFrequency ? *context.noteFrequency * ratio : frequency * pitch;
    const float endFrequency = frequencyEnd ? *frequencyEnd * pitch : baseFrequency;
    const float sweepSeconds = sweepTime ? *sweepTime / pitch : seconds;

    std::vector<Biquad> chain;
    chain.reserve(filters.size());
    for (const auto& filter : filters) chain.emplace_back(filter.kind, filter.cutoff * pitch, filter.q, rate);

    // The layer index is part of the seed, so noise layers of one sound do not share a seed.
    NoiseGenerator noise(color, context.seed * 7919u + layerIndex);
    const float fadeSamples = kEndFadeSeconds * rate;
    float phase = 0.0f;

    // The sweep advances by a fixed factor (or amount) per sample up to its end.
    const auto sweepSamples = static_cast<std::size_t>(std::lround(sweepSeconds * rate));
    // From 400 to 100 Hz over 2 samples the factor is 0.5, giving 400, 200, then 100. An
    // exponential sweep needs a base frequency other than zero.
    const double sweepStep = sweepSamples == 0 ? 0.0
                             : sweep == Sweep::Exponential
                                 ? std::pow(static_cast<double>(endFrequency) / baseFrequency, 1.0 / sweepSamples)
                                 : (static_cast<double>(endFrequency) - baseFrequency) / sweepSamples;
    const bool sweeping = endFrequency != baseFrequency && sweepSamples > 0;
    double sweptHz = baseFrequency;
    float envelopeNow = 0.0f;
    float envelopeStep = 0.0f;

    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        if (i % kFilterUpdateInterval == 0) {
            for (std::size_t f = 0; f < filters.size(); ++f) {
                if (!filters[f].cutoffEnd) continue;
                const float from = filters[f].cutoff * pitch;
                const float to = *filters[f].cutoffEnd * pitch;
                chain[f].SetCutoff(ExponentialSweep(from, to, t / seconds));
            }
        }

        float sample = 0.0f;
        if (source == Source::Tone) {
            float hz = static_cast<float>(sweptHz);
            if (sweeping) {
                // Setting the end value outright drops the rounding error built up by the steps,
                // and holds it for the rest of the layer.
                if (i + 1 >= sweepSamples)
                    sweptHz = endFrequency;
                else if (sweep == Sweep::Exponential)
                    sweptHz *= sweepStep;
                else
                    sweptHz += sweepStep;
            }
            // Bends only this sample's copy of the frequency, so the sweep underneath is
            // undisturbed. A depth of 12 swings between half and double.
            if (vibratoDepth != 0.0f) hz *= std::exp2(vibratoDepth / 12.0f * std::sin(kTwoPi * vibratoRate * t));
            // Half a cycle per sample is the highest frequency the rate can carry; anything above
            // is held there.
            const float step = std::fmin(hz / rate, 0.5f);
            sample = Oscillate(wave, phase, step);
            phase += step;
            phase -= std::floor(phase);
        } else {
            sample = noise.Next();
        }
        for (auto& filter : chain) sample = filter.Process(sample);

        // The envelope is smooth, so it is worked out every few samples and drawn straight between.
        if (i % kEnvelopeInterval == 0) {
            envelopeNow = shape.Level(t, seconds);
            const float next = shape.Level(t + kEnvelopeInterval / rate, seconds);
            envelopeStep = (next - envelopeNow) / kEnvelopeInterval;
        }
        sample *= envelopeNow;
        envelopeNow += envelopeStep;
        if (tremoloDepth > 0.0f) {
            // The gain starts at 1 and dips to 1 - tremoloDepth at the middle of each cycle.
            sample *= 1.0f - tremoloDepth * 0.5f * (1.0f - std::cos(kTwoPi * tremoloRate * pitch * t));
        }
        // Dividing by tanh(drive) keeps an input of 1 at 1, however strong the drive.
        if (drive > 0.0f) sample = std::tanh(drive * sample) / std::tanh(drive);
        const float left = static_cast<float>(count - i);
        if (left < fadeSamples) sample *= left / fadeSamples;
        mix[first + i] += sample * gain;
    }
}

}  // namespace Engine
