#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Layers.h"

namespace Engine {
class World;
}
namespace Core {
class EnemyManager;
}

namespace Tools {

// The ground on which the player may drop units, by the spawner's own rule: a touch that
// finds the ground layers, is not inside the enemy's block circle while the base stands, and
// meets nothing raised above the ground first. Sampled on a grid, as seen from straight above.
class DropArea {
public:
    DropArea(Engine::World& world, const Core::EnemyManager* enemy, Engine::LayerMask groundLayers);

    // Why a point of the ground is, or is not, a place to drop a unit.
    enum class Spot { NoGround, Blocked, Covered, Free };

    struct Samples {
        std::vector<glm::vec3> dropPoints;
        int groundPoints = 0;         // on the ground layers at all
        int outsideCirclePoints = 0;  // of those, outside the block circle
    };
    // The grid points of the rectangle [low, high] (in x and z), every `spacing` metres.
    Samples Sample(const glm::vec3& low, const glm::vec3& high, float spacing) const;
    Spot SpotAt(float x, float z) const;

private:
    Engine::World& world_;
    const Core::EnemyManager* enemy_;
    Engine::LayerMask groundLayers_;
};

}  // namespace Tools
