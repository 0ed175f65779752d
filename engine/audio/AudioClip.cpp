/*
 * Builds mono clips and answers questions about them. FromInt16 converts its samples and hands
 * them to the constructor, which fills a data block, gives it a fresh id and then stores it as
 * const, so copies share both. A default-made clip has no block, and the getters then return empty
 * values.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <stdexcept>

namespace Engine {

namespace {
// Ids start at 1 because Id() returns 0 for a clip without data; the atomic keeps them unique
// across threads.
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive");
    }
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->samples = std::move(samples);
    data->sampleRate = sampleRate;
    data->id = NextClipId();
    data_ = std::move(data);
}

AudioClip AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples, int sampleRate) {
    std::vector<float> floats(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Maps -32768 to exactly -1.0 and 32767 to about 0.99997.
        floats[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    return AudioClip(std::move(name), std::move(floats), sampleRate);
}

const std::string& AudioClip::Name() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return data_ ? data_->name : none;
}

std::span<const float> AudioClip::Samples() const {
    if (!data_) return {};
    return data_->samples;
}

float AudioClip::LengthSeconds() const {
    if (!data_) return 0.0f;
    return static_cast<float>(data_->samples.size()) / static_cast<float>(data_->sampleRate);
}

}  // namespace Engine
