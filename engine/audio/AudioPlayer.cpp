/*
 * Plays one clip on a main source and overlapping effects on a small pool of one-shot sources.
 * Setters store their value before touching AL, so it holds on a silent device and reaches sources
 * made later. Play creates the main source on first use, while PlayOneShot takes whichever voice
 * VoiceForOneShot picks, perhaps one still sounding. When another thread is making the clip, Play
 * leaves startWhenReady_ set for StartWhenReady to poll, whereas a one-shot is dropped.
 */
#include "engine/audio/AudioPlayer.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlSpace.h"

namespace Engine {

namespace {
// OpenAL Soft's own ceiling for a source's gain.
constexpr float kMaxSourceGain = 16.0f;
}  // namespace

AudioPlayer::AudioPlayer(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {
    // A null device becomes a silent one, so the other methods use device_ without a check.
    if (!device_) device_ = AudioDevice::OpenSilent();
}

AudioPlayer::~AudioPlayer() {
    // The sources must go while device_ is still held, as this may be the last share that keeps
    // the context alive.
    if (!device_->Bind()) return;
    if (main_.source) alDeleteSources(1, &main_.source);
    for (auto& voice : oneShots_) alDeleteSources(1, &voice.source);
}

bool AudioPlayer::IsSilent() const {
    return device_->IsSilent();
}

// Gives 0 when AL can make no more sources; callers treat 0 as no source.
unsigned AudioPlayer::NewSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // A source's maximum gain starts at 1 in AL, which would cut off volumes above it.
    alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
    ApplyPlacement(source);
    return source;
}

void AudioPlayer::ApplyGain(const Voice& voice) const {
    if (!voice.source) return;
    // Volume 3 at scale 2 gives 6; volume 5 at scale 4 would give 20 and is held at 16. Muting
    // only sets the gain, so the source keeps running.
    const float gain = mute_ ? 0.0f : std::clamp(volume_ * voice.volumeScale, 0.0f, kMaxSourceGain);
    alSourcef(voice.source, AL_GAIN, gain);
}

void AudioPlayer::ApplyPlacement(unsigned source) const {
    if (!source) return;
    if (spatial_) {
        const glm::vec3 p = ToOpenAlSpace(position_);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, p.x, p.y, p.z);
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        alSourcef(source, AL_REFERENCE_DISTANCE, minDistance_);
        alSourcef(source, AL_MAX_DISTANCE, maxDistance_);
    } else {
        // A position of zero relative to the listener sits at the listener's head, and roll-off 0
        // takes distance out of the level.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

bool AudioPlayer::IsSourcePlaying(unsigned source) const {
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A source that has never played, or has finished, counts as free.
    return state == AL_PLAYING;
}

void AudioPlayer::SetClip(const AudioClip& clip) {
    clip_ = clip;
    startWhenReady_ = false;
    if (!device_->Bind() || !main_.source) return;
    // AL does not let the buffer of a playing source be changed, so the stop comes first.
    alSourceStop(main_.source);
    alSourcei(main_.source, AL_BUFFER, 0);
}

void AudioPlayer::Play(const AudioClip& clip) {
    SetClip(clip);
    Play();
}

void AudioPlayer::Play() {
    startWhenReady_ = false;
    if (clip_.IsEmpty() || !device_->Bind()) return;
    // A clip a background maker is on (the music, long to make) starts once it is ready;
    // any other is made here and now.
    if (!clip_.IsReady() && (clip_.IsQueued() || !clip_.MakeNow())) {
        // MakeNow also gives false when another thread has already begun the clip. StartWhenReady
        // then calls Play again once the samples are there.
        startWhenReady_ = true;
        return;
    }
    if (!main_.source) main_.source = NewSource();
    if (!main_.source) return;
    const ALuint buffer = device_->BufferFor(clip_);
    if (!buffer) return;
    alSourceStop(main_.source);
    alSourcei(main_.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(main_.source, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    ApplyGain(main_);
    alSourcePlay(main_.source);
}

// Tries in turn the group's copy limit, an idle voice, a new source, and last a voice to cut off;
// null means the sound is dropped. The pointer goes into oneShots_ and holds only until that
// vector grows.
AudioPlayer::Voice* AudioPlayer::VoiceForOneShot(const AudioClip::Voicing& voicing) {
    Voice* oldestCopy = nullptr;
    int copies = 0;
    for (auto& voice : oneShots_) {
        // A finished voice keeps its old group, so only playing ones count as copies. Clips
        // without a group are never counted, which leaves them without a copy limit.
        if (voice.group != voicing.group || voicing.group.empty() || !IsSourcePlaying(voice.source)) continue;
        ++copies;
        if (!oldestCopy || voice.startOrder < oldestCopy->startOrder) oldestCopy = &voice;
    }
    // Comes before the search for an idle voice, so the limit holds even when voices are free.
    // With maxCopies 2 and copies started as 5 and 9, the one with 5 is replaced.
    if (voicing.maxCopies > 0 && copies >= voicing.maxCopies) return oldestCopy;
    for (auto& voice : oneShots_) {
        if (!IsSourcePlaying(voice.source)) return &voice;
    }
    if (static_cast<int>(oneShots_.size()) < kMaxOneShots) {
        const unsigned source = NewSource();
        if (source) {
            // Added only once its source exists, so no voice in oneShots_ has source 0.
            oneShots_.emplace_back().source = source;
            return &oneShots_.back();
        }
    }
    // Say the voices have priority 1 (order 3), 1 (order 8) and 2 (order 1). A request of priority
    // 1 takes order 3; one of priority 0 gets null.
    Voice* victim = nullptr;
    for (auto& voice : oneShots_) {
        if (voice.priority > voicing.priority) continue;
        if (!victim || voice.priority < victim->priority ||
            (voice.priority == victim->priority && voice.startOrder < victim->startOrder)) {
            victim = &voice;
        }
    }
    return victim;
}

void AudioPlayer::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (clip.IsEmpty() || !device_->Bind()) return;
    // An effect takes a few milliseconds to make: a tap that sounds nothing would be worse.
    // Only while a background maker is on this very clip is it skipped, not waited for.
    if (!clip.MakeNow()) return;
    const ALuint buffer = device_->BufferFor(clip);
    if (!buffer) return;
    const AudioClip::Voicing& voicing = clip.GetVoicing();
    Voice* voice = VoiceForOneShot(voicing);
    if (!voice) return;
    voice->volumeScale = std::max(volumeScale * voicing.level, 0.0f);
    // Counts up from 1, so a smaller startOrder means an older sound.
    voice->startOrder = ++startCounter_;
    // Overwrites what the voice's last sound left, as the next choice of a voice reads group and
    // priority.
    voice->group = voicing.group;
    voice->priority = voicing.priority;
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice->source, AL_LOOPING, AL_FALSE);
    ApplyPlacement(voice->source);
    ApplyGain(*voice);
    alSourcePlay(voice->source);
}

void AudioPlayer::StartWhenReady() {
    // Play clears the flag, so a waiting clip is started once.
    if (startWhenReady_ && clip_.IsReady()) Play();
}

void AudioPlayer::Stop() {
    // Also calls off a clip that is still waiting to start.
    startWhenReady_ = false;
    if (!device_->Bind()) return;
    if (main_.source) alSourceStop(main_.source);
    for (auto& voice : oneShots_) alSourceStop(voice.source);
}

bool AudioPlayer::IsPlaying() const {
    if (!device_->Bind()) return false;
    if (IsSourcePlaying(main_.source)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const Voice& voice) { return IsSourcePlaying(voice.source); });
}

float AudioPlayer::Time() const {
    if (!device_->Bind() || !main_.source) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(main_.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioPlayer::SetVolume(float volume) {
    // Only the lower end is limited here; the ceiling is applied in ApplyGain, so Volume gives
    // back the full value.
    volume_ = std::max(volume, 0.0f);
    if (!device_->Bind()) return;
    ApplyGain(main_);
    for (const auto& voice : oneShots_) ApplyGain(voice);
}

void AudioPlayer::SetMute(bool mute) {
    mute_ = mute;
    if (!device_->Bind()) return;
    ApplyGain(main_);
    for (const auto& voice : oneShots_) ApplyGain(voice);
}

void AudioPlayer::SetLoop(bool loop) {
    loop_ = loop;
    if (!device_->Bind() || !main_.source) return;
    // Acts on a clip already playing: with looping turned off it runs to its end and stops.
    alSourcei(main_.source, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioPlayer::SetSpatial(bool spatial) {
    spatial_ = spatial;
    if (!device_->Bind()) return;
    ApplyPlacement(main_.source);
    for (const auto& voice : oneShots_) ApplyPlacement(voice.source);
}

void AudioPlayer::SetPosition(const glm::vec3& position) {
    position_ = position;
    // A flat source uses neither position nor distances, so they are only stored; SetSpatial sends
    // them when it turns 3D on.
    if (!device_->Bind() || !spatial_) return;
    ApplyPlacement(main_.source);
    for (const auto& voice : oneShots_) ApplyPlacement(voice.source);
}

void AudioPlayer::SetDistanceRange(float minDistance, float maxDistance) {
    minDistance_ = std::max(minDistance, 0.0f);
    // Keeps the range in order: 10 and 5 become 10 and 10, which means no fade at all.
    maxDistance_ = std::max(maxDistance, minDistance_);
    if (!device_->Bind() || !spatial_) return;
    ApplyPlacement(main_.source);
    for (const auto& voice : oneShots_) ApplyPlacement(voice.source);
}

}  // namespace Engine
