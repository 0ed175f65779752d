#pragma once

#include "engine/scene/Fields.h"

namespace Core::Damageables {

// Whose side a combatant fights for.
enum class Side {
    Player = 0,
    Enemy = 1,
};

}  // namespace Core::Damageables

SIEGEDROP_ENUM_NAMES(Core::Damageables::Side, "Player", "Enemy");
