/*
 * Makes the dummy leave a splat and vanish at once on death.
 */
#include "game/Core/Damageables/Units/TargetDummy.h"

#include "engine/scene/World.h"
#include "game/Core/Painter.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(TargetDummy);

void TargetDummy::Die() {
    Painter::Instance().DrawSplat(GetTransform().Position(), side);
    Damageable::Die();
    // Destroyed last, because the death events still pass this object to listeners.
    GetWorld().Destroy(Object());
}

}  // namespace Core::Damageables::Units
