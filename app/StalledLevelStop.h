#pragma once

#include "app/GameStateStop.h"

namespace Engine {
class World;
}

namespace App {

// A level the built-in player cannot finish still ends, after this long in one state. In
// unscaled time, so that a level the player left paused ends too.
class StalledLevelStop : public GameStateStop {
public:
    static constexpr double Limit = 1200.0;  // seconds
    // What such a run ends with: neither a normal end (0) nor bad data (2) or a fault (1).
    static constexpr int ExitStatus = 3;
    StalledLevelStop(Core::GameManager& game, const Engine::World& world) : GameStateStop(game), world_(world) {}
    bool Reached() const override;

private:
    void OnStateChanged(Core::GameState state) override;

    const Engine::World& world_;
    double lastChange_ = 0.0;
};

}  // namespace App
