/*
 * Ends on the level-loaded event or at frame 3600, whichever comes first; the listener writes into
 * this object, so the destructor has to unsubscribe it.
 */
#include "app/LevelLoadedStop.h"

#include "engine/scene/World.h"
#include "game/Core/GameManager.h"

namespace App {

LevelLoadedStop::LevelLoadedStop(Core::GameManager& game, const Engine::World& world)
    : game_(game), world_(world), listener_(game.OnLevelLoaded.Subscribe([this] { loaded_ = true; })) {}

LevelLoadedStop::~LevelLoadedStop() {
    game_.OnLevelLoaded.Unsubscribe(listener_);
}

bool LevelLoadedStop::Reached() const {
    return loaded_ || world_.GetTime().frameCount >= LongestWait;
}

}  // namespace App
