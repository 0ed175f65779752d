/*
 * Detonates when a living unit enters: collects the collision shapes within damageRadius of the
 * mine, damages the unit on each shape's own object, then plays the sound and burst and destroys
 * the mine.
 */
#include "game/Core/Traps/LandMine.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace Core::Traps {

SIEGEDROP_REGISTER_COMPONENT(LandMine);

void LandMine::OnUnitEnter(Unit&) {
    // Held weakly: a death inside the loop may take other objects with it.
    std::vector<Engine::Ref<Engine::Collider>> shapes;
    for (Engine::Collider* shape :
         Engine::PhysicsService::Of(GetWorld()).OverlapSphere(GetTransform().Position(), damageRadius)) {
        shapes.emplace_back(shape);
    }
    for (const auto& shape : shapes) {
        if (!shape) continue;
        if (Unit* hit = shape->Object().GetComponent<Unit>()) hit->TakeDamage(static_cast<float>(damage));
    }
    PlaySound("Mine");
    PlayEffect(burstEffectPrefab);
    // Comes last because PlayEffect still reads the mine's transform to place the burst.
    GetWorld().Destroy(Object());
}

}  // namespace Core::Traps
