#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Utils/Singleton.h"

namespace Core {

// Damage and freezes for every damageable of one side inside a sphere. The test is per
// collision shape: a damageable whose object carries two shapes in the sphere is hit twice,
// one whose shapes all sit on child objects is not hit.
class UnitUtil : public Utils::Singleton<UnitUtil> {
    SIEGEDROP_COMPONENT("Core.UnitUtil")

public:
    // `side` is the side that is hit.
    void DealDamageToEnemiesInRadius(Damageables::Side side, const glm::vec3& origin, float damage, float radius);
    void FreezeEnemiesInRadius(Damageables::Side side, const glm::vec3& origin, float radius, float duration);

private:
    void ForEachInRadius(Damageables::Side side, const glm::vec3& origin, float radius,
                         const std::function<void(Damageables::Damageable&)>& action);
};

}  // namespace Core
