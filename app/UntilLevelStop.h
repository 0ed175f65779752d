#pragma once

#include "app/GameStateStop.h"

namespace App {

// --until-level N: the run ends once the player has left level N's win screen, reward paid.
class UntilLevelStop : public GameStateStop {
public:
    UntilLevelStop(Core::GameManager& game, int level) : GameStateStop(game), level_(level) {}
    bool Reached() const override { return left_; }

private:
    void OnStateChanged(Core::GameState state) override;

    int level_;
    bool onWinScreen_ = false;
    bool left_ = false;
};

}  // namespace App
