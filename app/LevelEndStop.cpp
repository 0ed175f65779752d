/*
 * Asks the game for its state at each check, keeping none itself.
 */
#include "app/LevelEndStop.h"

#include "game/Core/GameManager.h"

namespace App {

bool LevelEndStop::Reached() const {
    const auto state = game_.State();
    return state == Core::GameState::Win || state == Core::GameState::Lose;
}

}  // namespace App
