/*
 * Adds an area freeze in front of the straight shot's ordinary hit handling.
 */
#include "game/Core/Damageables/Buildings/TurretFreezingProjectile.h"

#include "game/Core/UnitUtil.h"

namespace Core::Damageables::Buildings {

SIEGEDROP_REGISTER_COMPONENT(TurretFreezingProjectile);

void TurretFreezingProjectile::HandleProjectileHit(Damageable* damageable) {
    // The base class checks this too, but only after the freeze would have been repeated.
    if (HasHit()) return;
    UnitUtil::Instance().FreezeEnemiesInRadius(Side::Player, GetTransform().Position(), hitRadius, freezeDuration);
    StraightTurretProjectile::HandleProjectileHit(damageable);
}

}  // namespace Core::Damageables::Buildings
