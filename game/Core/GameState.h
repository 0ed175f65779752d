/*
 * Numbers the states the game moves through and gives their text names, listed in the same order
 * as the enumerators.
 */
#pragma once

#include "engine/scene/Fields.h"

namespace Core {

enum class GameState {
    None = 0,
    Start = 1,
    Loading = 2,
    Playing = 3,
    Win = 4,
    Lose = 5,
    FirstTutorialStart = 6,
    FirstTutorialGame = 7,
    SecondTutorialStart = 8,
};

}  // namespace Core

SIEGEDROP_ENUM_NAMES(Core::GameState, "None", "Start", "Loading", "Playing", "Win", "Lose", "FirstTutorialStart",
                     "FirstTutorialGame", "SecondTutorialStart");
