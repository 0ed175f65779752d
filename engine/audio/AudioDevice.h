#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

class AudioClip;

// The sound output: an OpenAL device with its context, the listener, and the AL buffers of
// the clips played on it. Three kinds:
// - the default device, which falls back to silence (said once in the log) when the machine
//   has no sound output;
// - a loopback device that mixes only when asked, into memory, so tests and tools get
//   exactly the same samples on every run;
// - a silent device, for headless runs.
// Players keep their device alive (shared_ptr), so the device closes after its last player.
// Positions are in world axes (+X right, +Y up, +Z forward).
class AudioDevice {
public:
    static std::shared_ptr<AudioDevice> OpenDefault();
    // Throws std::runtime_error when the OpenAL library has no loopback support.
    static std::shared_ptr<AudioDevice> OpenLoopback(int sampleRate = 48000, int channels = 2);
    static std::shared_ptr<AudioDevice> OpenSilent();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsSilent() const;
    bool IsLoopback() const { return loopback_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    // Mixes the next `frames` frames of a loopback device (interleaved floats, Channels()
    // per frame) and advances every playing source. Empty for other devices.
    std::vector<float> Render(int frames);

    void SetListenerPosition(const glm::vec3& position);
    void SetListenerOrientation(const glm::vec3& forward, const glm::vec3& up);
    void SetListenerGain(float gain);

    // For AudioPlayer: makes this device's context current (false when silent) and gives
    // the AL buffer of a clip, uploading it on first use (0 when silent or empty). A sound
    // output holds the only copy it needs: a clip kept in the sound cache lets go of its
    // own samples once uploaded, and a clip that let go is made again for another device.
    bool Bind();
    unsigned BufferFor(const AudioClip& clip);

private:
    void LetClipGoOfItsCopy(const AudioClip& clip) const;

    struct Handles;
    AudioDevice(std::unique_ptr<Handles> handles, bool loopback, int sampleRate, int channels);

    std::unique_ptr<Handles> handles_;
    bool loopback_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
};

}  // namespace Engine
