/*
 * Holds a sound as 16-bit samples in a data block that the clip points to, either filled at once
 * or promised with a length and a render function. A promised clip goes from Waiting to Making to
 * Ready: MakeNow or Fill claims it by an atomic exchange, so one thread alone writes the samples,
 * and Publish then makes them visible to readers. Ready is final, even for a clip that failed and
 * is silent. A rendered clip marked as kept can later drop its samples and have them rendered
 * again on request.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace Engine {

namespace {
// Atomic, so clips created on different threads get different ids; counting starts at 1.
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

constexpr float kFullScale = 32767.0f;

std::vector<std::int16_t> RoundAll(const std::vector<float>& samples) {
    std::vector<std::int16_t> rounded(samples.size());
    std::transform(samples.begin(), samples.end(), rounded.begin(), AudioClip::ToInt16);
    return rounded;
}

// LengthSeconds divides by the rate, so zero must be refused before a clip exists.
void CheckRate(const std::string& name, int sampleRate) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive");
    }
}
}  // namespace

std::int16_t AudioClip::ToInt16(float sample) {
    // NaN compares false both ways and clamps to neither end, so it is caught first.
    if (std::isnan(sample)) return 0;
    // Full scale is symmetric: -1 gives -32767, not -32768. Halves round away from zero, so 0.5
    // becomes 16383.5 and then 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * kFullScale));
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : AudioClip(FromInt16(std::move(name), RoundAll(samples), sampleRate)) {}

AudioClip AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples, int sampleRate) {
    // Must come before the name is moved away, as the error message uses it.
    CheckRate(name, sampleRate);
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->frames = samples.size();
    data->samples.assign(samples.begin(), samples.end());
    data->sampleRate = sampleRate;
    data->id = NextClipId();
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

AudioClip AudioClip::Pending(std::string name, std::size_t frames, int sampleRate, Render render) {
    return Pending(std::move(name), frames, sampleRate, std::move(render), Voicing{});
}

// The frame count is a promise: LengthSeconds relies on it before any sample exists, and samples
// of another length are not accepted later.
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

// A clip without data counts as ready, so nobody waits for it. The acquire pairs with the release
// in Publish: whoever sees Ready also sees the finished samples.
bool AudioClip::IsReady() const {
    return !data_ || data_->state.load(std::memory_order_acquire) == Ready;
}

// The span points into the clip's own storage and must not be used after ReleaseSamples. It is
// empty while the clip is unmade and once it is released.
std::span<const std::int16_t> AudioClip::Samples16() const {
    if (!IsReady() || !data_ || data_->released) return {};
    return data_->samples;
}

std::vector<float> AudioClip::FloatSamples() const {
    const auto samples = Samples16();
    std::vector<float> floats(samples.size());
    std::transform(samples.begin(), samples.end(), floats.begin(),
                   [](std::int16_t sample) { return static_cast<float>(sample) / kFullScale; });
    return floats;
}

// Uses the promised frames rather than the stored samples, so unmade, silent and released clips
// keep their length: 22050 frames at 44100 Hz last 0.5 s.
float AudioClip::LengthSeconds() const {
    if (!data_) return 0.0f;
    return static_cast<float>(data_->frames) / static_cast<float>(data_->sampleRate);
}

// Only for the thread that has claimed the clip. The samples must be in place before the store of
// Ready, or a reader could meet them half written.
void AudioClip::Publish(std::vector<std::int16_t> samples) const {
    if (samples.size() != data_->frames) {
        std::fprintf(stderr, "[audio] clip \"%s\" came out %zu frames long instead of %zu; it plays silent.\n",
                     data_->name.c_str(), samples.size(), data_->frames);
        samples.clear();
    }
    data_->samples = std::move(samples);
    data_->state.store(Ready, std::memory_order_release);
}

// True means there is nothing left to make, not that the clip has sound. False means another
// thread is making it; this call does not wait for that.
bool AudioClip::MakeNow() const {
    if (IsReady()) return true;
    int expected = Waiting;
    if (!data_->state.compare_exchange_strong(expected, Making, std::memory_order_acquire)) {
        // The failed exchange has put the current state into expected, which is Ready if another
        // thread finished just after the first check.
        return expected == Ready;
    }
    std::vector<std::int16_t> samples;
    try {
        samples = RoundAll(data_->render());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[audio] clip \"%s\" could not be made (%s); it plays silent.\n", data_->name.c_str(),
                     error.what());
    }
    // After an exception the samples are empty, and publishing them still ends the making, so the
    // render is not tried again.
    Publish(std::move(samples));
    return true;
}

void AudioClip::SetQueued(bool queued) const {
    if (data_) data_->queued = queued;
}

bool AudioClip::IsQueued() const {
    return data_ && data_->queued;
}

void AudioClip::MarkKept() const {
    if (data_) data_->kept = true;
}

// Only a clip that can be rendered again and was marked by MarkKept lets go. Its state stays
// Ready; the released flag is what empties Samples16.
bool AudioClip::ReleaseSamples() const {
    if (!data_ || !data_->render || !data_->kept || !IsReady() || data_->released) return false;
    if (data_->samples.empty()) return false;  // a clip that went wrong has nothing to let go
    data_->released = true;
    // Swapping with a temporary frees the memory, where clear would keep the capacity.
    std::vector<std::int16_t>().swap(data_->samples);
    return true;
}

bool AudioClip::IsReleased() const {
    return data_ && data_->released;
}

// Renders on each call and hands the result to the caller without storing it, so the clip stays
// released. A failure or a wrong length gives an empty list.
std::vector<std::int16_t> AudioClip::RemadeSamples() const {
    if (!IsReleased()) return {};
    std::vector<std::int16_t> samples;
    try {
        samples = RoundAll(data_->render());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[audio] clip \"%s\" could not be made again (%s); it plays silent.\n",
                     data_->name.c_str(), error.what());
    }
    if (samples.size() != data_->frames) samples.clear();
    return samples;
}

// Callers must have checked data_ first. Fails if the clip is being made or is ready.
bool AudioClip::Claim() const {
    int expected = Waiting;
    return data_->state.compare_exchange_strong(expected, Making, std::memory_order_acquire);
}

bool AudioClip::Fill(std::vector<float> samples) const {
    // The length is checked before claiming, so samples of the wrong size leave the clip Waiting
    // and MakeNow can still render it.
    if (!data_ || samples.size() != data_->frames || !Claim()) return false;
    Publish(RoundAll(samples));
    return true;
}

bool AudioClip::Fill(std::vector<std::int16_t> samples) const {
    if (!data_ || samples.size() != data_->frames || !Claim()) return false;
    Publish(std::move(samples));
    return true;
}

}  // namespace Engine
