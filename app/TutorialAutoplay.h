#pragma once

#include <optional>

#include "app/Finger.h"

namespace Engine {
class Button;
class World;
}  // namespace Engine

namespace App {

// The built-in player's walk through the second level's tutorial: on each of its turns on
// the tutorial's start screen it taps, through the real input path, the one element the
// current step lifts above its darkening background (the offer, the claim button, the shop
// button, the carried card, the upgrade panel's buttons, the way back and the start
// button), and waits while the tutorial moves the card by itself. It has the start screen
// to itself until the tutorial is done. The first level's hints ask for what the built-in
// player does in every battle: drop units, select the skill once charged and fire it.
class TutorialAutoplay {
public:
    static void Install(Engine::World& world);

    // One turn; true while the tutorial is under way.
    bool Step(Engine::World& world);

private:
    bool TryTap(Engine::World& world, Engine::Button* button);

    std::optional<Finger> finger_;
};

}  // namespace App
