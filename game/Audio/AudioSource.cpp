/*
 * Gives a scene object a sound player, made when first asked for. Late in each frame the player is
 * moved to the object if it is spatial, and is given the chance to start a waiting sound.
 */
#include "game/Audio/AudioSource.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/Audio/GameAudio.h"

namespace Audio {

Engine::AudioPlayer& AudioSource::Player() {
    if (!player_) {
        // Placed at once, so its position is right before the first late update.
        player_ = std::make_unique<Engine::AudioPlayer>(GameAudio::Of(GetWorld()).Device());
        player_->SetPosition(GetTransform().Position());
    }
    return *player_;
}

void AudioSource::DestroyObjectAfter(float seconds) {
    StartRoutine(DestroyLater(seconds));
}

void AudioSource::OnLateUpdate() {
    if (!player_) return;
    if (player_->Spatial()) player_->SetPosition(GetTransform().Position());
    player_->StartWhenReady();
}

Engine::Routine AudioSource::DestroyLater(float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    GetWorld().Destroy(Object());
}

}  // namespace Audio
