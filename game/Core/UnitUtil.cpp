/*
 * Applies damage or a stun to the damageables of one side inside a sphere. Both public calls hand
 * a small action to ForEachInRadius, which first collects the overlapping shapes and then runs the
 * action shape by shape.
 */
#include "game/Core/UnitUtil.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/scene/SceneObject.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(UnitUtil);

using Damageables::Damageable;

void UnitUtil::DealDamageToEnemiesInRadius(Damageables::Side side, const glm::vec3& origin, float damage,
                                           float radius) {
    ForEachInRadius(side, origin, radius, [damage](Damageable& hit) { hit.TakeDamage(damage); });
}

void UnitUtil::FreezeEnemiesInRadius(Damageables::Side side, const glm::vec3& origin, float radius, float duration) {
    ForEachInRadius(side, origin, radius, [duration](Damageable& hit) { hit.GetStunned(duration); });
}

void UnitUtil::ForEachInRadius(Damageables::Side side, const glm::vec3& origin, float radius,
                               const std::function<void(Damageable&)>& action) {
    // Held weakly: a death inside the loop may take other objects with it.
    std::vector<Engine::Ref<Engine::Collider>> shapes;
    for (Engine::Collider* c : Engine::PhysicsService::Of(GetWorld()).OverlapSphere(origin, radius))
        shapes.emplace_back(c);
    for (const auto& shape : shapes) {
        if (!shape) continue;
        Damageable* target = shape->Object().GetComponent<Damageable>();
        // The component is looked up when the shape's turn comes, so the action works on the state
        // that earlier hits left. Shapes with no Damageable on their own object are passed over.
        if (target && target->GetSide() == side) action(*target);
    }
}

}  // namespace Core
