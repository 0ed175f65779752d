#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/World.h"

namespace Bench {

constexpr float FRAME = 1.0f / 60.0f;

// A running world with the game's services and one level of the build in play, started the
// way the app starts one: headless, from a fixed seed, in the Playing state.
class BenchLevel {
public:
    BenchLevel();

    // Opens a level scene of the build's list ("Level3") as its 1-based level number.
    void Play(const std::string& sceneName, int level);
    // Opens a scene made in code through the scene loader, as the given level.
    void Play(const std::string& sceneName, nlohmann::json scene, int level);

    Engine::World& World() { return *world_; }
    void Step(int frames = 1);

private:
    void SetLevel(const std::string& sceneName, int level);
    void EnterPlaying();
    std::unique_ptr<Engine::World> world_;
};

}  // namespace Bench
