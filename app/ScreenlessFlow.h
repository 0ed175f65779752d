#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace App {

// Presses through the game's screens while it has none: after a level has loaded it enters
// the level's first state, then starts the battle; after a win it loads the next level and
// after a loss it restarts. It survives level loads.
class ScreenlessFlow : public Engine::Component {
public:
    static constexpr float PressDelay = 0.5f;
    static constexpr float EndScreenDelay = 3.0f;

    // Puts the flow into the running world.
    static ScreenlessFlow& Install(Engine::World& world);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void EnterFirstState();
};

}  // namespace App
