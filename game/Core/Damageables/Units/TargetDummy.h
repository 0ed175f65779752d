#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Damageables/Damageable.h"

namespace Core::Damageables::Units {

// A straw soldier of a test yard: it stands where it was placed, counts among the enemy's
// units, bleeds and falls when its health runs out. Real soldiers are Units.
class TargetDummy : public Damageable {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.TargetDummy")

public:
    void Die() override;
};

}  // namespace Core::Damageables::Units
