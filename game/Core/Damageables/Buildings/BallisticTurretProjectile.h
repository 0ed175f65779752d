#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Damageables/Buildings/TurretProjectile.h"

namespace Core::Damageables::Buildings {

// A lobbed shell: launched at `speed` on the higher of the two angles that bring it down at
// height 0 where its target stood at launch, it then follows that parabola exactly.
// A target beyond reach of the launch speed is shot at 45 degrees, the longest throw, so the
// shell falls short toward it.
class BallisticTurretProjectile : public TurretProjectile {
    SIEGEDROP_COMPONENT("Core.Damageables.Buildings.BallisticTurretProjectile")

public:
    static constexpr float GRAVITY = 9.81f;

    void Initialize(int dmg, Engine::Transform* enemyTarget) override;

    const glm::vec3& LaunchPoint() const { return launchPoint; }
    float Age() const { return age; }
    const glm::vec3& LaunchVelocity() const { return launchVelocity; }
    void SetLaunchVelocity(const glm::vec3& velocity) { launchVelocity = velocity; }

    // The launch velocity of `speed` from `from` that lands at height 0 at `landing`.
    static glm::vec3 HighArcVelocity(const glm::vec3& from, const glm::vec3& landing, float speed);

protected:
    void OnUpdate() override;

private:
    glm::vec3 launchPoint{0.0f};
    float age = 0.0f;
    glm::vec3 launchVelocity{0.0f};
};

}  // namespace Core::Damageables::Buildings
