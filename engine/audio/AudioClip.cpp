#include "engine/audio/AudioClip.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace Engine {

namespace {
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

void CheckRate(const std::string& name, int sampleRate) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive");
    }
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate) {
    CheckRate(name, sampleRate);
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->frames = samples.size();
    data->samples = std::move(samples);
    data->sampleRate = sampleRate;
    data->id = NextClipId();
    data_ = std::move(data);
}

AudioClip AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples, int sampleRate) {
    std::vector<float> floats(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        floats[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    return AudioClip(std::move(name), std::move(floats), sampleRate);
}

AudioClip AudioClip::Pending(std::string name, std::size_t frames, int sampleRate, Render render) {
    return Pending(std::move(name), frames, sampleRate, std::move(render), Voicing{});
}

AudioClip AudioClip::Pending(std::string name, std::size_t frames, int sampleRate, Render render, Voicing voicing) {
    CheckRate(name, sampleRate);
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->frames = frames;
    data->sampleRate = sampleRate;
    data->id = NextClipId();
    data->render = std::move(render);
    data->voicing = std::move(voicing);
    data->state = Waiting;
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

const AudioClip::Voicing& AudioClip::GetVoicing() const {
    static const Voicing none;
    return data_ ? data_->voicing : none;
}

const std::string& AudioClip::Name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

bool AudioClip::IsReady() const { return !data_ || data_->state.load(std::memory_order_acquire) == Ready; }

std::span<const float> AudioClip::Samples() const {
    if (!IsReady() || !data_) return {};
    return data_->samples;
}

float AudioClip::LengthSeconds() const {
    if (!data_) return 0.0f;
    return static_cast<float>(data_->frames) / static_cast<float>(data_->sampleRate);
}

void AudioClip::Publish(std::vector<float> samples) const {
    if (samples.size() != data_->frames) {
        std::fprintf(stderr, "[audio] clip \"%s\" came out %zu frames long instead of %zu; it plays silent.\n",
                     data_->name.c_str(), samples.size(), data_->frames);
        samples.clear();
    }
    data_->samples = std::move(samples);
    data_->state.store(Ready, std::memory_order_release);
}

bool AudioClip::MakeNow() const {
    if (IsReady()) return true;
    int expected = Waiting;
    if (!data_->state.compare_exchange_strong(expected, Making, std::memory_order_acquire)) {
        return expected == Ready;
    }
    std::vector<float> samples;
    try {
        samples = data_->render();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[audio] clip \"%s\" could not be made (%s); it plays silent.\n", data_->name.c_str(),
                     error.what());
    }
    Publish(std::move(samples));
    return true;
}

void AudioClip::SetQueued(bool queued) const {
    if (data_) data_->queued = queued;
}

bool AudioClip::IsQueued() const { return data_ && data_->queued; }

bool AudioClip::Fill(std::vector<float> samples) const {
    if (!data_ || samples.size() != data_->frames) return false;
    int expected = Waiting;
    if (!data_->state.compare_exchange_strong(expected, Making, std::memory_order_acquire)) return false;
    Publish(std::move(samples));
    return true;
}

}  // namespace Engine
