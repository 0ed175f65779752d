#pragma once

#include <filesystem>

#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Testing {

// Steps a world frame by frame with a fixed delta.
inline void StepFrames(Engine::World& world, int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
}

inline void StepSeconds(Engine::World& world, float seconds, float dt = 1.0f / 60.0f) {
    const double end = world.GetTime().time + seconds;
    while (world.GetTime().time + 1e-6 < end) world.Step(dt);
}

inline std::filesystem::path SourceDir() {
    return SIEGEDROP_SOURCE_DIR;
}
inline std::filesystem::path FixturesDir() {
    return SourceDir() / "tests" / "fixtures";
}

// The layers the scene fixtures (fixtures/scene) name, on layers the game leaves free, so that
// the engine's tests read them without the game.
constexpr int FloorLayer = 20;
constexpr int RampartLayer = 21;
inline void NameFixtureLayers() {
    Engine::Layers::Name(FloorLayer, "Floor");
    Engine::Layers::Name(RampartLayer, "Rampart");
}

// The engine's tests that read the game's shipped templates name the game's layers as the game
// does (game/Core/GameLayers), since a module's own suite runs without the game; where the game
// is linked in, a layer named otherwise there fails the test.
inline void NameShippedLayers() {
    const char* names[] = {"Ground", "PlayerUnit", "EnemyUnit", "Building", "Projectile", "Trap", "Skill", "Debris"};
    for (int i = 0; i < 8; ++i) Engine::Layers::Name(8 + i, names[i]);
}

// Points the assets folder elsewhere for one test and back afterwards.
class ScopedAssetRoot {
public:
    explicit ScopedAssetRoot(const std::filesystem::path& root) : previous_(Engine::Assets::Root()) {
        Engine::Assets::SetRoot(root);
    }
    ~ScopedAssetRoot() { Engine::Assets::SetRoot(previous_); }

private:
    std::filesystem::path previous_;
};

}  // namespace Testing
