#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"

namespace Engine {

class AudioDevice;

// A sound source: one clip of its own (Play, Stop, loop) and any number of overlapping
// one-shot effects, flat (2D, centred on the listener) or placed in the world (3D).
// Volume may exceed 1 (loud effects ask for several times the master level). Mute
// silences but keeps the clips running, so unmuting resumes where they would be.
// On a silent device every call only updates the settings.
class AudioPlayer {
public:
    // How many one-shots one player sounds at once. A further one takes the voice of the
    // oldest copy of its own sound when that sound is at its limit of copies, else the
    // oldest of the lowest priority not above its own; it is dropped when every voice
    // sounds something more important (see AudioClip::Voicing).
    static constexpr int kMaxOneShots = 8;

    explicit AudioPlayer(std::shared_ptr<AudioDevice> device);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void SetClip(const AudioClip& clip);
    const AudioClip& Clip() const { return clip_; }
    // The player's clip, from its start. A pending clip that a background maker is on
    // starts when StartWhenReady (called every frame) finds it ready.
    void Play();
    void StartWhenReady();
    bool WaitsToStart() const { return startWhenReady_; }
    void Play(const AudioClip& clip);
    // At the player's volume × volumeScale × the clip's own level.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void Stop();             // the clip and every one-shot
    bool IsPlaying() const;  // the clip or any one-shot
    float Time() const;      // seconds into the player's clip

    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    void SetSpatial(bool spatial);
    bool Spatial() const { return spatial_; }
    void SetPosition(const glm::vec3& position);
    const glm::vec3& Position() const { return position_; }
    // Full level up to minDistance, fading as 1/distance beyond it, no further fade past maxDistance.
    void SetDistanceRange(float minDistance, float maxDistance);

    bool IsSilent() const;

private:
    struct Voice {
        unsigned source = 0;
        float volumeScale = 1.0f;
        std::uint64_t startOrder = 0;
        std::string group;
        int priority = 0;
    };

    unsigned NewSource();
    void ApplyGain(const Voice& voice) const;
    void ApplyPlacement(unsigned source) const;
    Voice* VoiceForOneShot(const AudioClip::Voicing& voicing);
    bool IsSourcePlaying(unsigned source) const;

    std::shared_ptr<AudioDevice> device_;
    AudioClip clip_;
    Voice main_;
    std::vector<Voice> oneShots_;
    std::uint64_t startCounter_ = 0;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool startWhenReady_ = false;
    bool spatial_ = false;
    glm::vec3 position_{0.0f};
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
};

}  // namespace Engine
