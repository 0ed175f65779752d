#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "tools/check_levels/LevelProblem.h"

namespace Engine {
class World;
class SceneObject;
class NavMeshSurface;
}  // namespace Engine
namespace Core {
class EnemyManager;
namespace Damageables {
class Damageable;
}
}  // namespace Core

namespace Tools {

// Looks over a level scene that has been loaded into a world and run for one frame. The
// problems it returns name the object (the file is the caller's).
class LevelInspector {
public:
    explicit LevelInspector(Engine::World& world) : world_(world) {}

    std::vector<LevelProblem> Inspect();

private:
    Core::EnemyManager* CheckEnemySide();
    Engine::NavMeshSurface* CheckNavigation();
    void CheckAfterReads(Engine::NavMeshSurface& navigation);
    void CheckAfterRead(const Engine::SceneObject& object, bool walkedOver, Engine::NavMeshSurface& navigation);
    void CheckOverlaps(Engine::NavMeshSurface& navigation);
    void CheckDropArea(Core::EnemyManager* enemy, Engine::NavMeshSurface& navigation);
    bool CanReach(const Core::Damageables::Damageable& target, const std::vector<glm::vec3>& dropPoints,
                  Engine::NavMeshSurface& navigation) const;
    void Report(std::string object, std::string message);

    Engine::World& world_;
    std::vector<LevelProblem> problems_;
};

}  // namespace Tools
