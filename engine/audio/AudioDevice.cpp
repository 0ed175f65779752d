/*
 * Opens OpenAL in one of three forms and keeps the AL buffers of the clips played through it. An
 * opener hands over either a device with its context or neither, so a null context is the one test
 * for silence. Rendering, uploading and listener calls go through Bind first, because AL acts on
 * whichever context is current and several devices may exist at once. BufferFor uploads a clip on
 * first request and answers later ones from a map keyed by clip id; the destructor deletes those
 * buffers.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlSpace.h"

namespace Engine {

// The raw pointers have no owner of their own: the openers free them on failure and ~AudioDevice
// frees them otherwise. In buffers, a value of 0 records an upload that failed. Only a loopback
// device has renderSamples.
struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<std::uint64_t, ALuint> buffers;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

namespace {

// Once per process, not per device: after the first call a later one prints nothing, even with
// another reason.
void ReportSilenceOnce(const char* reason) {
    static std::once_flag once;
    std::call_once(once, [reason] { std::fprintf(stderr, "[audio] %s; the game runs without sound.\n", reason); });
}

// Distance fades like a game engine's logarithmic roll-off: full level inside the
// reference distance, then 1/distance.
void PrepareContext() {
    // Needs a current context, so both openers call this after alcMakeContextCurrent. With a
    // reference distance of 2 and roll-off 1, a source 8 away sounds at 2/8 = 0.25; past the
    // source's maximum distance the level stays put.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, 1.0f);
}

}  // namespace

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles, bool loopback, int sampleRate, int channels)
    : handles_(std::move(handles)), loopback_(loopback), sampleRate_(sampleRate), channels_(channels) {}

std::shared_ptr<AudioDevice> AudioDevice::OpenDefault() {
    auto handles = std::make_unique<Handles>();
    handles->device = alcOpenDevice(nullptr);
    if (!handles->device) {
        ReportSilenceOnce("no sound device could be opened");
        return OpenSilent();
    }
    handles->context = alcCreateContext(handles->device, nullptr);
    if (!handles->context || !alcMakeContextCurrent(handles->context)) {
        // The context goes before the device, which cannot be closed while a context still lives
        // on it.
        if (handles->context) alcDestroyContext(handles->context);
        alcCloseDevice(handles->device);
        ReportSilenceOnce("the sound device would not start");
        return OpenSilent();
    }
    PrepareContext();
    ALCint rate = 0;
    // Asks for the rate the device really runs at, since none was requested.
    alcGetIntegerv(handles->device, ALC_FREQUENCY, 1, &rate);
    // The constructor is private, out of reach of make_shared, hence the plain new.
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(handles), false, rate, 2));
}

std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, int channels) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("loopback audio device: channels must be 1 or 2");
    }
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        throw std::runtime_error("loopback audio device: OpenAL has no ALC_SOFT_loopback");
    }
    // Extension functions are looked up by name at run time, as the library need not export them.
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto handles = std::make_unique<Handles>();
    handles->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    handles->device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!handles->device || !handles->renderSamples) {
        throw std::runtime_error("loopback audio device: could not be opened");
    }
    // No HRTF and no limiter: tests compare levels, so the mix must stay linear.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    // The attributes are read as key and value pairs up to the closing 0.
    handles->context = alcCreateContext(handles->device, attributes);
    if (!handles->context || !alcMakeContextCurrent(handles->context)) {
        if (handles->context) alcDestroyContext(handles->context);
        alcCloseDevice(handles->device);
        throw std::runtime_error("loopback audio device: format not supported");
    }
    PrepareContext();
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(handles), true, sampleRate, channels));
}

std::shared_ptr<AudioDevice> AudioDevice::OpenSilent() {
    // With a null context Bind gives false, which turns the other calls into early returns.
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::make_unique<Handles>(), false, 0, 0));
}

AudioDevice::~AudioDevice() {
    if (!handles_->context) return;
    alcMakeContextCurrent(handles_->context);
    // AL refuses to delete a buffer that a source still uses. Players delete their sources before
    // they drop their share of the device, so none is left by now.
    for (auto& [id, buffer] : handles_->buffers) alDeleteBuffers(1, &buffer);
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles_->context);
    alcCloseDevice(handles_->device);
}

bool AudioDevice::IsSilent() const {
    return handles_->context == nullptr;
}

bool AudioDevice::Bind() {
    if (!handles_->context) return false;
    if (alcGetCurrentContext() != handles_->context) alcMakeContextCurrent(handles_->context);
    return true;
}

// The clip should be ready before this call: a pending one has empty samples, and that empty
// upload would be remembered under its id.
unsigned AudioDevice::BufferFor(const AudioClip& clip) {
    if (clip.IsEmpty() || !Bind()) return 0;
    auto found = handles_->buffers.find(clip.Id());
    if (found != handles_->buffers.end()) {
        // Tried again on each hit, because a clip may be marked as kept only after its upload.
        if (found->second) LetClipGoOfItsCopy(clip);
        return found->second;
    }

    // Clears any older error, so that the check below speaks for this upload alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // Declared out here because samples may point into it until alBufferData has copied the data.
    std::vector<std::int16_t> remade;
    std::span<const std::int16_t> samples = clip.Samples16();
    if (clip.IsReleased()) {
        remade = clip.RemadeSamples();
        samples = remade;
    }
    // The size is in bytes: 48000 samples are 96000 bytes.
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        std::fprintf(stderr, "[audio] clip \"%s\" could not be uploaded; it plays silent.\n", clip.Name().c_str());
        buffer = 0;
    }
    // A failed upload is stored too, as 0, so it is neither retried nor reported again on this
    // device.
    handles_->buffers.emplace(clip.Id(), buffer);
    if (buffer) LetClipGoOfItsCopy(clip);
    return buffer;
}

void AudioDevice::LetClipGoOfItsCopy(const AudioClip& clip) const {
    // Tests and tools read a loopback device's clips after playing them.
    if (!loopback_) clip.ReleaseSamples();
}

std::vector<float> AudioDevice::Render(int frames) {
    if (!loopback_ || frames <= 0 || !Bind()) return {};
    // 480 stereo frames need 960 floats, while renderSamples is told the 480 frames.
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels_);
    handles_->renderSamples(handles_->device, samples.data(), frames);
    return samples;
}

void AudioDevice::SetListenerPosition(const glm::vec3& position) {
    if (!Bind()) return;
    const glm::vec3 p = ToOpenAlSpace(position);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
}

void AudioDevice::SetListenerOrientation(const glm::vec3& forward, const glm::vec3& up) {
    if (!Bind()) return;
    const glm::vec3 f = ToOpenAlSpace(forward);
    const glm::vec3 u = ToOpenAlSpace(up);
    // AL takes both vectors in one array, forward first and then up.
    const ALfloat orientation[] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::SetListenerGain(float gain) {
    if (!Bind()) return;
    // AL rejects a negative gain and would keep the old one, so it becomes silence instead.
    alListenerf(AL_GAIN, gain < 0.0f ? 0.0f : gain);
}

}  // namespace Engine
