#pragma once

#include "engine/scene/Fields.h"

namespace Core::Damageables::Buildings {

// How a turret with several muzzles picks the one it fires from.
enum class ShootOrder {
    Subsequent = 0,
    Random = 1,
};

}  // namespace Core::Damageables::Buildings

SIEGEDROP_ENUM_NAMES(Core::Damageables::Buildings::ShootOrder, "Subsequent", "Random");
