#include "app/BrokenLevelStop.h"

#include "game/Core/GameManager.h"

namespace App {

BrokenLevelStop::BrokenLevelStop(Core::GameManager& game)
    : game_(game),
      listener_(game.OnLevelLoadFailed.Subscribe([this](const std::string& message) { message_ = message; })) {}

BrokenLevelStop::~BrokenLevelStop() {
    game_.OnLevelLoadFailed.Unsubscribe(listener_);
}

}  // namespace App
