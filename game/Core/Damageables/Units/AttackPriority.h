#pragma once

#include "engine/scene/Fields.h"

namespace Core::Damageables::Units {

// What a player unit looks for first within its scan range.
enum class AttackPriority {
    Units = 0,
    Buildings = 1,
};

}  // namespace Core::Damageables::Units

SIEGEDROP_ENUM_NAMES(Core::Damageables::Units::AttackPriority, "Units", "Buildings");
