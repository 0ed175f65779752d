#pragma once

#include <functional>
#include <glm/glm.hpp>

namespace Engine {
class World;
}

namespace Core::Damageables {
class Damageable;
}

namespace Core::Skills {

// The hit rule the skill kinds share.
class SkillHit {
public:
    // Runs `hit` for every enemy-side damageable on whose own object a collision shape
    // overlaps the sphere, once per such shape, in the order the physics returns them.
    static void HitEnemies(Engine::World& world, const glm::vec3& centre, float radius,
                           const std::function<void(Damageables::Damageable&)>& hit);
    // The kind's sound and one heavy haptic tap, after the damage.
    static void Feedback(Engine::World& world, const char* soundName, float volume = 1.0f);
};

}  // namespace Core::Skills
