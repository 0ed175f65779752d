#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/Component.h"

namespace Engine {
class World;
}

namespace App {

// The built-in player of --autoplay. It plays through the real input path, as a finger
// would: it holds the finger down for a few frames while it slides along the edge of the
// block circle (one unit drops per frame), takes the next unit of the battle deck for each
// run, and when the skill is ready it selects it and taps the densest enemy cluster.
class AutoPlayer : public Engine::Component {
public:
    static constexpr int HoldFrames = 6;
    static constexpr int RestFrames = 20;
    static constexpr float EdgeMargin = 2.0f;
    static constexpr float ClusterRadius = 6.0f;
    static constexpr float SweepRadians = 1.1f;  // how far either side of the front it drops

    static AutoPlayer& Install(Engine::World& world);

protected:
    void OnUpdate() override;

private:
    bool TryFireSkill();
    void PlaySpawns();
    void PickNextDeckUnit();
    std::optional<glm::vec2> ScreenPoint(const glm::vec3& world) const;
    glm::vec3 EdgePoint() const;
    std::optional<glm::vec3> DensestEnemyCluster() const;

    glm::vec2 lastPoint_{0.0f};
    bool fingerDown_ = false;
    bool tapping_ = false;
    int framesHeld_ = 0;
    int restFrames_ = 0;
    int deckIndex_ = 0;
    float angle_ = 0.0f;
};

}  // namespace App
