/*
 * Runs the game's sound through three lasting players, two for music and one for flat effects,
 * plus a short-lived object for each positioned effect. PlayMusic swaps the two music players and
 * a routine then moves their volumes over the following frames; an effect can start another
 * routine that dips the music. Named effects pass the effects switch and the library lookup before
 * they reach the private overloads that play a clip. OnCreated has to run first, since it makes
 * the players and reads the stored switches.
 */
#include "game/Audio/AudioManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/Audio/AudioSource.h"
#include "game/Audio/GameAudio.h"
#include "game/Audio/SoundLibrary.h"

namespace Audio {

SIEGEDROP_REGISTER_COMPONENT(AudioManager);

void AudioManager::OnCreated() {
    Singleton::OnCreated();
    // A duplicate stops here, before it makes players or touches the settings.
    if (IsDuplicateInstance()) return;

    library.Reset(Object().GetComponent<SoundLibrary>());
    if (!library) Engine::Log::Warning("The AudioManager has no SoundLibrary on its object: no effect will sound");

    for (int i = 1; i <= 2; ++i) {
        // Names count from 1 and slots from 0, so "Music Source 1" goes into slot 0.
        musicSources[static_cast<std::size_t>(i - 1)].Reset(
            &MakeSource(fmt::format("Music Source {}", i), musicVolumePercent));
    }
    sfx2DSource.Reset(&MakeSource("2D Sfx Source", sfxVolumePercent));

    musicActive = true;
    sfxActive = true;
    // A missing key leaves a switch on. A stored value counts as on only when it is exactly 1.
    if (Engine::SettingsStore* settings = GameAudio::Of(GetWorld()).Settings()) {
        if (settings->HasKey(MusicOnKey)) musicActive = settings->GetInt(MusicOnKey) == 1;
        if (settings->HasKey(SfxOnKey)) sfxActive = settings->GetInt(SfxOnKey) == 1;
        if (settings->HasKey(VibrationOnKey)) vibrationActive = settings->GetInt(VibrationOnKey) == 1;
    }
    // Besides setting the flags, these two calls mute the music players if needed and write the
    // values back to the store.
    TurnMusicActive(musicActive);
    TurnSfxActive(sfxActive);
    // Written only when the player switches it: a settings file without it means on.
    GetWorld().Global<Engine::Haptics>().SetEnabled(vibrationActive);
}

AudioSource& AudioManager::MakeSource(const std::string& name, float volume) {
    // The new object is made under the manager's own transform.
    Engine::SceneObject& object = GetWorld().CreateObject(name, &GetTransform());
    auto& source = object.AddComponent<AudioSource>();
    source.Player().SetVolume(volume);
    return source;
}

void AudioManager::PlayMusic(const Engine::AudioClip& clip, float fadeDuration, bool looped) {
    // Turns 0 into 1 and 1 into 0. This must come before the routine starts, because the routine
    // fades in the player at this index and fades out the other.
    activeMusicSourceIndex = 1 - activeMusicSourceIndex;
    if (AudioSource* source = musicSources[static_cast<std::size_t>(activeMusicSourceIndex)].Get()) {
        Engine::AudioPlayer& player = source->Player();
        player.SetLoop(looped);
        player.Play(clip);
    }
    StartRoutine(AnimateMusicCrossfade(fadeDuration));
}

// Raises the active player from silence to the master volume while the other falls by the same
// share. With a duration of 0.5 s, after 0.1 s percent is 0.2, so at a master volume of 1 the
// levels are 0.2 and 0.8.
Engine::Routine AudioManager::AnimateMusicCrossfade(float duration) {
    float percent = 0.0f;
    // The body runs at least once, so a cut also sets both levels.
    do {
        // A fade of no length (or less) is a cut.
        percent = duration > 0.0f ? percent + GetWorld().DeltaTime() / duration : 1.0f;
        const float t = std::clamp(percent, 0.0f, 1.0f);
        // Both references are resolved again each frame, since a player may be gone after a wait.
        AudioSource* active = musicSources[static_cast<std::size_t>(activeMusicSourceIndex)].Get();
        AudioSource* other = musicSources[static_cast<std::size_t>(1 - activeMusicSourceIndex)].Get();
        if (active) active->Player().SetVolume(Engine::Lerp(0.0f, musicVolumePercent, t));
        if (other) other->Player().SetVolume(Engine::Lerp(musicVolumePercent, 0.0f, t));
        co_await Engine::NextFrame();
    } while (percent < 1.0f);
}

void AudioManager::StopMusic() {
    // Both players are stopped, because during a crossfade both can be sounding.
    for (const auto& source : musicSources) {
        if (source) source->Player().Stop();
    }
}

void AudioManager::PlaySound(const std::string& soundName, const glm::vec3& pos) {
    PlaySound(soundName, pos, 1.0f);
}

void AudioManager::PlaySound(const std::string& soundName, const glm::vec3& pos, float volume) {
    // Tested before the lookup, so a switched-off effect costs no search by name.
    if (!sfxActive) return;
    if (const Engine::AudioClip* clip = ClipNamed(soundName)) PlaySound(*clip, pos, volume);
}

void AudioManager::PlaySound(const Engine::AudioClip& clip, const glm::vec3& pos, float volume) {
    if (!sfxActive || clip.IsEmpty()) return;
    Engine::SceneObject& object = GetWorld().CreateObject("One shot audio");
    object.GetTransform().SetPosition(pos);
    auto& source = object.AddComponent<AudioSource>();
    Engine::AudioPlayer& player = source.Player();
    player.SetSpatial(true);
    player.SetPosition(pos);
    // Four factors multiply: with a master volume of 1, a volume of 0.5 and a clip level of 0.8,
    // the player is set to 1 * 5 * 0.5 * 0.8 = 2.
    player.SetVolume(musicVolumePercent * PositionedVolumeFactor * volume * clip.GetVoicing().level);
    player.Play(clip);
    // Each positioned effect has an object of its own, which goes away once the clip's length has
    // passed.
    source.DestroyObjectAfter(clip.LengthSeconds());
}

void AudioManager::PlaySound2D(const std::string& soundName) {
    PlaySound2D(soundName, 1.0f);
}

void AudioManager::PlaySound2D(const std::string& soundName, float volume) {
    if (!sfxActive) return;
    if (const Engine::AudioClip* clip = ClipNamed(soundName)) PlaySound2D(*clip, volume);
}

// The effects switch is not tested here; the named overload has already done so.
void AudioManager::PlaySound2D(const Engine::AudioClip& clip, float volume) {
    if (sfx2DSource) sfx2DSource->Player().PlayOneShot(clip, musicVolumePercent * volume);
    // Only a positive duck time starts the routine, which also keeps its division by half that
    // time away from zero.
    if (clip.GetVoicing().duckMusic > 0.0f) StartRoutine(DuckMusic(clip.GetVoicing().duckMusic));
}

// The playing track drops at once and comes back over the duck's second half.
Engine::Routine AudioManager::DuckMusic(float seconds) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        // Stays at 0 for the first half, then climbs to 1. For a duck of 2 s, at 1.5 s back is 0.5
        // and the gain is halfway between 0.35 and 1, which is 0.675.
        const float back = std::clamp((elapsed - 0.5f * seconds) / (0.5f * seconds), 0.0f, 1.0f);
        if (AudioSource* active = musicSources[static_cast<std::size_t>(activeMusicSourceIndex)].Get()) {
            active->Player().SetVolume(musicVolumePercent * Engine::Lerp(MusicDuckGain, 1.0f, back));
        }
        co_await Engine::NextFrame();
        // Time is added after the wait, so the first pass runs at zero and the dip is immediate.
        elapsed += GetWorld().DeltaTime();
    }
    // The last pass of the loop usually falls short of the end, so the full level is set here.
    if (AudioSource* active = musicSources[static_cast<std::size_t>(activeMusicSourceIndex)].Get()) {
        active->Player().SetVolume(musicVolumePercent);
    }
}

const Engine::AudioClip* AudioManager::ClipNamed(const std::string& soundName) {
    // Without a library every name gives null, and the callers then play nothing.
    return library ? library->GetClipFromName(soundName) : nullptr;
}

void AudioManager::ChangeVolumePercent(float newVolume) {
    musicVolumePercent = newVolume;
}

void AudioManager::TurnActive(bool active) {
    for (const auto& source : musicSources) {
        if (source) source->Player().SetMute(!active);
    }
    if (sfx2DSource) sfx2DSource->Player().SetMute(!active);
    // Replaces whatever ChangeVolumePercent set before. At 0, later effects and crossfades are
    // scaled to silence too.
    musicVolumePercent = active ? 1.0f : 0.0f;
}

void AudioManager::TurnMusicActive(bool active) {
    for (const auto& source : musicSources) {
        if (source) source->Player().SetMute(!active);
    }
    musicActive = active;
    StoreSetting(MusicOnKey, active);
}

void AudioManager::TurnSfxActive(bool active) {
    // The flag is read when an effect is requested, so one already sounding is not stopped.
    sfxActive = active;
    StoreSetting(SfxOnKey, active);
}

void AudioManager::TurnVibrationActive(bool active) {
    vibrationActive = active;
    GetWorld().Global<Engine::Haptics>().SetEnabled(active);
    StoreSetting(VibrationOnKey, active);
}

void AudioManager::StoreSetting(const char* key, bool on) {
    Engine::SettingsStore* settings = GameAudio::Of(GetWorld()).Settings();
    // Without a settings store the switch still holds for this run.
    if (!settings) return;
    settings->SetInt(key, on ? 1 : 0);
    settings->Save();
}

}  // namespace Audio
