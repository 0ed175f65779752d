#pragma once

#include "app/StopCondition.h"
#include "engine/input/Input.h"

namespace App {

// The player (or a script's close) asked the game to quit.
class QuitRequestStop : public StopCondition {
public:
    explicit QuitRequestStop(const Engine::Input& input) : input_(input) {}
    bool Reached() const override { return input_.QuitRequested(); }

private:
    const Engine::Input& input_;
};

}  // namespace App
