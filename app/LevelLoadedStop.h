#pragma once

#include <cstdint>

#include "app/StopCondition.h"
#include "engine/scene/Event.h"

namespace Core {
class GameManager;
}
namespace Engine {
class World;
}

namespace App {

// A headless run with nothing else to end it checks that the game starts: it ends once the
// level has loaded, or after a minute of frames if the load never comes to an end.
class LevelLoadedStop : public StopCondition {
public:
    static constexpr std::uint64_t LongestWait = 3600;  // frames
    LevelLoadedStop(Core::GameManager& game, const Engine::World& world);
    ~LevelLoadedStop() override;
    LevelLoadedStop(const LevelLoadedStop&) = delete;
    LevelLoadedStop& operator=(const LevelLoadedStop&) = delete;
    bool Reached() const override;

private:
    Core::GameManager& game_;
    const Engine::World& world_;
    Engine::ListenerId listener_;
    bool loaded_ = false;
};

}  // namespace App
