#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A mono sound held in memory as 16-bit samples (full scale 32767 is 1.0): what a player
// hears of a 16-bit clip is what it would hear of the float one, in half the memory here and
// in the sound device. Copies share the samples; each clip's samples get a process-wide id so
// a device can upload them to one AL buffer once.
//
// A clip may also be pending: its name and length are known, its samples are made later
// (on first play, or by a background maker) by the render function it was given, whose float
// samples are rounded to 16 bits and let go as soon as they are made. Samples
// appear at once and whole, and never change after; any thread may make a pending clip.
class AudioClip {
public:
    using Render = std::function<std::vector<float>()>;

    // How a clip shares a player's one-shot voices with others: the takes of one sound share
    // a group; a clip of higher priority is never cut off for one of lower; no more than
    // maxCopies of a group sound at once (0: no limit), a further one replacing the oldest.
    // Level scales the volume the clip is played at; duckMusic is how long (seconds) the
    // music dips under it.
    struct Voicing {
        std::string group;
        int priority = 0;
        int maxCopies = 0;
        float level = 1.0f;
        float duckMusic = 0.0f;
    };

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // The samples as they stand, without rounding: 32767 is full scale.
    static AudioClip FromInt16(std::string name, std::span<const std::int16_t> samples, int sampleRate);
    // A clip of `frames` frames whose samples `render` makes when they are first needed.
    static AudioClip Pending(std::string name, std::size_t frames, int sampleRate, Render render);
    static AudioClip Pending(std::string name, std::size_t frames, int sampleRate, Render render, Voicing voicing);

    bool IsEmpty() const { return !data_ || data_->frames == 0; }
    const std::string& Name() const;
    // Empty while the clip is pending, or when its making went wrong.
    std::span<const std::int16_t> Samples16() const;
    // The samples as floats in -1..1 (a copy; for tools and measurements).
    std::vector<float> FloatSamples() const;
    // A float sample as the clip keeps it: clamped to -1..1 and rounded to the nearest step.
    static std::int16_t ToInt16(float sample);
    int SampleRate() const { return data_ ? data_->sampleRate : 0; }
    std::size_t FrameCount() const { return data_ ? data_->frames : 0; }
    float LengthSeconds() const;
    std::uint64_t Id() const { return data_ ? data_->id : 0; }
    const Voicing& GetVoicing() const;

    bool IsReady() const;
    // Makes a pending clip on this thread. True once the clip is ready; false (at once) while
    // another thread is making it.
    bool MakeNow() const;
    // Hands in samples made elsewhere (read from a file): they are taken only while the clip
    // is still pending and have its length. True when they were taken.
    bool Fill(std::vector<float> samples) const;
    bool Fill(std::vector<std::int16_t> samples) const;
    // Marks a pending clip as one a background maker will make (or no longer will); players
    // then wait for it rather than make it themselves (MakeNow still makes it).
    void SetQueued(bool queued) const;
    bool IsQueued() const;

    // Says the clip's samples are kept outside the program as well (the sound cache), so
    // nothing more will read them to keep them.
    void MarkKept() const;
    // The sound device that plays a clip holds a copy of its own: a ready clip that is kept
    // and can be made again lets go of its samples here (true when it did). It stays ready,
    // with its length; Samples16 is then empty and RemadeSamples makes them once more.
    // Main thread only, as the device is.
    bool ReleaseSamples() const;
    bool IsReleased() const;
    std::vector<std::int16_t> RemadeSamples() const;

private:
    enum State : int { Waiting, Making, Ready };
    struct Data {
        std::string name;
        std::size_t frames = 0;
        int sampleRate = 0;
        std::uint64_t id = 0;
        Render render;
        Voicing voicing;
        mutable std::atomic<int> state{Ready};
        mutable std::atomic<bool> queued{false};
        mutable std::atomic<bool> kept{false};
        mutable std::atomic<bool> released{false};
        mutable std::vector<std::int16_t> samples;  // written once, before state becomes Ready
    };
    bool Claim() const;
    void Publish(std::vector<std::int16_t> samples) const;

    std::shared_ptr<const Data> data_;
};

}  // namespace Engine
