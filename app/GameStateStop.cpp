/*
 * Subscribes to the game's state changes for exactly this object's lifetime, so the game must
 * outlive it.
 */
#include "app/GameStateStop.h"

#include "game/Core/GameManager.h"

namespace App {

GameStateStop::GameStateStop(Core::GameManager& game)
    : game_(game), listener_(game.OnStateChanged.Subscribe([this](Core::GameState state) { OnStateChanged(state); })) {}

GameStateStop::~GameStateStop() {
    game_.OnStateChanged.Unsubscribe(listener_);
}

}  // namespace App
