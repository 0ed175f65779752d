/*
 * Lists the kinds of unit with fixed numbers, an array for looping over them and their names as
 * text.
 */
#pragma once

#include "engine/scene/Fields.h"

namespace Core::Damageables::Units {

enum class UnitType {
    Rifleman = 0,
    Flamethrower = 1,
    HeavyInfantry = 2,
    RocketMan = 3,
    Tank = 4,
    WarRobot = 5,
};

inline constexpr UnitType AllUnitTypes[] = {UnitType::Rifleman,  UnitType::Flamethrower, UnitType::HeavyInfantry,
                                            UnitType::RocketMan, UnitType::Tank,         UnitType::WarRobot};

}  // namespace Core::Damageables::Units

// The names follow the order of the values, so a new kind belongs at the same place in all three
// lists.
SIEGEDROP_ENUM_NAMES(Core::Damageables::Units::UnitType, "Rifleman", "Flamethrower", "HeavyInfantry", "RocketMan",
                     "Tank", "WarRobot");
