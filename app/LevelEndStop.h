#pragma once

#include "app/StopCondition.h"

namespace Core {
class GameManager;
}

namespace App {

// The built-in player on a level opened directly stops when that level is won or lost.
class LevelEndStop : public StopCondition {
public:
    explicit LevelEndStop(const Core::GameManager& game) : game_(game) {}
    bool Reached() const override;

private:
    const Core::GameManager& game_;
};

}  // namespace App
