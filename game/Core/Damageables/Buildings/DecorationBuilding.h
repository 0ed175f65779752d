#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Damageables/Buildings/Building.h"

namespace Core::Damageables::Buildings {

// A building that only stands in the way: houses, sheds and towers of the enemy position.
class DecorationBuilding : public Building {
    SIEGEDROP_COMPONENT("Core.Damageables.Buildings.DecorationBuilding")
};

}  // namespace Core::Damageables::Buildings
