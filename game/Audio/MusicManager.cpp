/*
 * Listens to the game manager's state changes and turns them into orders for AudioManager: stop
 * the music, then start a track or a stinger. It keeps no record of what is playing, so a state
 * that names the same track again restarts it.
 */
#include "game/Audio/MusicManager.h"

#include "game/Audio/AudioManager.h"
#include "game/Audio/BankClipFields.h"
#include "game/Core/GameManager.h"

namespace Audio {

SIEGEDROP_REGISTER_COMPONENT(MusicManager);

void MusicManager::VisitFields(Engine::FieldVisitor& v) {
    Singleton::VisitFields(v);
    v("musicOn", musicOn);
    BankClipFields::Track(v, "menuTrack", menuTrack);
    BankClipFields::Track(v, "gameTrack", gameTrack);
}

void MusicManager::OnCreated() {
    Singleton::OnCreated();
    // A duplicate leaves before subscribing; otherwise each state change would start the music
    // twice.
    if (IsDuplicateInstance()) return;
    // Directly, not as a listener of the level: the music goes on across level loads.
    Core::GameManager& manager = Core::GameManager::Instance();
    manager.OnStateChanged.Subscribe(this, &MusicManager::OnStateChanged);
    gameManager.Reset(&manager);
}

void MusicManager::OnDestroyed() {
    // Unset in a duplicate, which has nothing to unsubscribe.
    if (gameManager) gameManager->OnStateChanged.Unsubscribe(this, &MusicManager::OnStateChanged);
}

void MusicManager::OnStateChanged(Core::GameState state) {
    // Checked only when a state arrives: switching musicOn neither stops nor starts a track by
    // itself, and while it is off the stingers are not played from here either.
    if (!musicOn) return;
    const Engine::AudioClip* track = nullptr;
    switch (state) {
    case Core::GameState::Start:
    case Core::GameState::FirstTutorialStart:
    case Core::GameState::SecondTutorialStart: track = &menuTrack; break;
    case Core::GameState::Playing:
    case Core::GameState::FirstTutorialGame: track = &gameTrack; break;
    case Core::GameState::Win:
    case Core::GameState::Lose:
        // The battle music stops so the end screen's stinger is heard alone.
        AudioManager::Instance().StopMusic();
        AudioManager::Instance().PlaySound2D(state == Core::GameState::Win ? WinStingerName : LoseStingerName);
        return;
    case Core::GameState::None:
    case Core::GameState::Loading: return;
    }
    if (!track) return;
    AudioManager& audio = AudioManager::Instance();
    audio.StopMusic();
    audio.PlayMusic(*track, TrackFadeSeconds, true);
}

}  // namespace Audio
