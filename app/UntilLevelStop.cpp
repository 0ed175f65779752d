/*
 * Latches at the state change after the level's win screen, so the old flag is tested before it is
 * overwritten.
 */
#include "app/UntilLevelStop.h"

#include "game/Core/GameManager.h"

namespace App {

void UntilLevelStop::OnStateChanged(Core::GameState state) {
    if (onWinScreen_) left_ = true;
    onWinScreen_ = state == Core::GameState::Win && Game().CurrentLevel() == level_;
}

}  // namespace App
