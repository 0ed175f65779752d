#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Damageables/Buildings/TurretProjectile.h"

namespace Core::Damageables::Buildings {

// A shot that flies straight at the point 1.5 above where its target stood when it was
// fired, spinning about its own axis; it does not steer afterwards.
class StraightTurretProjectile : public TurretProjectile {
    SIEGEDROP_COMPONENT("Core.Damageables.Buildings.StraightTurretProjectile")

public:
    static constexpr float AIM_HEIGHT = 1.5f;
    static constexpr float ROLL_DEGREES_PER_SECOND = 60.0f;

    void Initialize(int dmg, Engine::Transform* enemyTarget) override;

protected:
    void OnUpdate() override;
};

}  // namespace Core::Damageables::Buildings
