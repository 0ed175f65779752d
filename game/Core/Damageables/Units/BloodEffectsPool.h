#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Damageables/Units/BloodPool.h"
#include "game/Utils/ObjectPool.h"

namespace Core::Damageables::Units {

// Ready-made blood bursts of one side.
class BloodEffectsPool : public Utils::ObjectPool<BloodPool> {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.BloodEffectsPool")
};

}  // namespace Core::Damageables::Units
