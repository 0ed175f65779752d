/*
 * Spends itself on a boost for a unit that is not on the enemy side.
 */
#include "game/Core/Traps/BoosterTrap.h"

#include "engine/scene/World.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace Core::Traps {

SIEGEDROP_REGISTER_COMPONENT(BoosterTrap);

void BoosterTrap::OnUnitEnter(Unit& unit) {
    // Returning before Destroy keeps the trap for later units.
    if (unit.GetSide() == Damageables::Side::Enemy) return;
    unit.Enhance(boostMultiplier, scaleMultiplier, boostDuration);
    PlaySound("Booster");
    GetWorld().Destroy(Object());
}

}  // namespace Core::Traps
