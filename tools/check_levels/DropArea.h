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

    // Every grid point of the rectangle [low, high] (in x and z) where a unit can be dropped.
    std::vector<glm::vec3> Sample(const glm::vec3& low, const glm::vec3& high, float spacing) const;
    bool IsDropPoint(float x, float z) const;

private:
    Engine::World& world_;
    const Core::EnemyManager* enemy_;
    Engine::LayerMask groundLayers_;
};

}  // namespace Tools
