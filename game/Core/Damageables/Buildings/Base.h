#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Damageables/Buildings/Building.h"

namespace Core::Damageables::Buildings {

// The enemy's headquarters: the one building the enemy side looks for by its type. New
// units head for it first, and while it stands the player may not drop units near it.
class Base : public Building {
    SIEGEDROP_COMPONENT("Core.Damageables.Buildings.Base")
};

}  // namespace Core::Damageables::Buildings
