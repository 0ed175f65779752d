#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A mono sound held in memory as float samples in -1..1. Copies share the samples; each
// clip's samples get a process-wide id so a device can upload them to one AL buffer once.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    static AudioClip FromInt16(std::string name, std::span<const std::int16_t> samples, int sampleRate);

    bool IsEmpty() const { return !data_ || data_->samples.empty(); }
    const std::string& Name() const;
    std::span<const float> Samples() const;
    int SampleRate() const { return data_ ? data_->sampleRate : 0; }
    std::size_t FrameCount() const { return Samples().size(); }
    float LengthSeconds() const;
    std::uint64_t Id() const { return data_ ? data_->id : 0; }

private:
    struct Data {
        std::string name;
        std::vector<float> samples;
        int sampleRate = 0;
        std::uint64_t id = 0;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace Engine
