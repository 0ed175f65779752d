#pragma once

#include "app/StopCondition.h"
#include "engine/scene/Event.h"
#include "game/Core/GameState.h"

namespace Core {
class GameManager;
}

namespace App {

// A stop that follows the game's changes of state from its making on.
class GameStateStop : public StopCondition {
public:
    explicit GameStateStop(Core::GameManager& game);
    ~GameStateStop() override;
    GameStateStop(const GameStateStop&) = delete;
    GameStateStop& operator=(const GameStateStop&) = delete;

protected:
    virtual void OnStateChanged(Core::GameState state) = 0;
    Core::GameManager& Game() const { return game_; }

private:
    Core::GameManager& game_;
    Engine::ListenerId listener_;
};

}  // namespace App
