#pragma once

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/Utils/Singleton.h"

namespace Audio {

class AudioSource;
class SoundLibrary;

// Plays the music, crossfading between two players, and the sound effects that the game
// asks for by name, flat or placed in the scene. Holds the music and effects switches,
// which the settings store keeps between runs ("MusicOn", "SfxOn": 1 on, 0 off), and the
// master volume, which is both the level the music fades to and the scale of every effect.
// The SoundLibrary on the same object supplies the clips.
class AudioManager : public Utils::Singleton<AudioManager> {
    SIEGEDROP_COMPONENT("Audio.AudioManager")

public:
    static constexpr const char* MusicOnKey = "MusicOn";
    static constexpr const char* SfxOnKey = "SfxOn";
    static constexpr const char* VibrationOnKey = "VibrationOn";
    // Positioned effects play this many times louder than the master volume.
    static constexpr float PositionedVolumeFactor = 5.0f;
    // How far the music dips under an effect that ducks it (its bank entry says for how long).
    static constexpr float MusicDuckGain = 0.35f;

    // Starts `clip` on the idle music player, from its beginning, and crossfades to it.
    void PlayMusic(const Engine::AudioClip& clip, float fadeDuration, bool looped);
    void StopMusic();

    // A named effect sounding from `pos` in the scene.
    void PlaySound(const std::string& soundName, const glm::vec3& pos);
    void PlaySound(const std::string& soundName, const glm::vec3& pos, float volume);
    // A named flat effect; `volume` scales the master volume.
    void PlaySound2D(const std::string& soundName);
    void PlaySound2D(const std::string& soundName, float volume);

    // Players already sounding keep their level until the next crossfade or effect.
    void ChangeVolumePercent(float newVolume);
    // Mutes or unmutes every player, and sets the master volume to 1 or 0. Not stored.
    void TurnActive(bool active);
    // Switch the music or the effects and store the setting.
    void TurnMusicActive(bool active);
    void TurnSfxActive(bool active);
    // Switches every haptic tap of the game on or off and stores the setting.
    void TurnVibrationActive(bool active);

    bool MusicActive() const { return musicActive; }
    void SetMusicActive(bool active) { musicActive = active; }
    bool SfxActive() const { return sfxActive; }
    void SetSfxActive(bool active) { sfxActive = active; }
    bool VibrationActive() const { return vibrationActive; }
    float MusicVolumePercent() const { return musicVolumePercent; }

    AudioSource* Sfx2DSource() const { return sfx2DSource.Get(); }
    AudioSource* MusicSource(int index) const { return musicSources.at(static_cast<std::size_t>(index)).Get(); }
    int ActiveMusicSourceIndex() const { return activeMusicSourceIndex; }
    SoundLibrary* Library() const { return library.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        v("musicVolumePercent", musicVolumePercent, Engine::Share);
        v("sfxVolumePercent", sfxVolumePercent, Engine::Share);
    }

protected:
    void OnCreated() override;

private:
    void PlaySound(const Engine::AudioClip& clip, const glm::vec3& pos, float volume);
    void PlaySound2D(const Engine::AudioClip& clip, float volume);
    const Engine::AudioClip* ClipNamed(const std::string& soundName);
    AudioSource& MakeSource(const std::string& name, float volume);
    Engine::Routine AnimateMusicCrossfade(float duration);
    Engine::Routine DuckMusic(float seconds);
    void StoreSetting(const char* key, bool on);

    float musicVolumePercent = 1.0f;
    float sfxVolumePercent = 1.0f;
    bool musicActive = true;
    bool sfxActive = true;
    bool vibrationActive = true;
    Engine::Ref<AudioSource> sfx2DSource;
    std::array<Engine::Ref<AudioSource>, 2> musicSources;
    int activeMusicSourceIndex = 0;
    Engine::Ref<SoundLibrary> library;
};

}  // namespace Audio
