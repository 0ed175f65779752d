#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/Core/GameState.h"
#include "game/Utils/Singleton.h"

namespace Core {
class GameManager;
}

namespace Audio {

// Follows the game state with the music: the menu track on the three start states, the
// battle track on the two play states, each restarting from its beginning and fading in
// over a second; a win or a loss stops the music and plays its stinger; the other states
// keep the track that plays.
class MusicManager : public Utils::Singleton<MusicManager> {
    SIEGEDROP_COMPONENT("Audio.MusicManager")

public:
    static constexpr float TrackFadeSeconds = 1.0f;
    static constexpr const char* WinStingerName = "WinStinger";
    static constexpr const char* LoseStingerName = "LoseStinger";

    // The tracks it plays (data files name them from the sound bank).
    void SetTracks(Engine::AudioClip menu, Engine::AudioClip game) {
        menuTrack = std::move(menu);
        gameTrack = std::move(game);
    }
    void SetMusicOn(bool on) { musicOn = on; }

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnStateChanged(Core::GameState state);

    bool musicOn = true;
    Engine::AudioClip menuTrack;
    Engine::AudioClip gameTrack;
    Engine::Ref<Core::GameManager> gameManager;
};

}  // namespace Audio
