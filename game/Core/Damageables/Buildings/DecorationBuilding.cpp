/*
 * Registers DecorationBuilding, which adds no behaviour of its own to Building.
 */
#include "game/Core/Damageables/Buildings/DecorationBuilding.h"

namespace Core::Damageables::Buildings {

SIEGEDROP_REGISTER_COMPONENT(DecorationBuilding);

}  // namespace Core::Damageables::Buildings
