#pragma once

#include "app/GameStateStop.h"

namespace App {

// --levels N: the run ends once N levels have been won or lost.
class LevelCountStop : public GameStateStop {
public:
    LevelCountStop(Core::GameManager& game, int levels) : GameStateStop(game), levels_(levels) {}
    bool Reached() const override { return finished_ >= levels_; }

private:
    void OnStateChanged(Core::GameState state) override {
        if (state == Core::GameState::Win || state == Core::GameState::Lose) ++finished_;
    }

    int levels_;
    int finished_ = 0;
};

}  // namespace App
