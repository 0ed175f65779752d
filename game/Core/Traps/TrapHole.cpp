/*
 * Spends the trap on one unit: damage first, then sound and effect while its object still exists,
 * then its destruction.
 */
#include "game/Core/Traps/TrapHole.h"

#include "engine/scene/World.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace Core::Traps {

SIEGEDROP_REGISTER_COMPONENT(TrapHole);

void TrapHole::OnUnitEnter(Unit& unit) {
    unit.TakeDamage(static_cast<float>(damage));
    PlaySound("TrapHole");
    PlayEffect(effectPrefab);
    GetWorld().Destroy(Object());
}

}  // namespace Core::Traps
