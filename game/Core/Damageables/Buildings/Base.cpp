/*
 * Registers Base, which takes all its behaviour from Building.
 */
#include "game/Core/Damageables/Buildings/Base.h"

namespace Core::Damageables::Buildings {

SIEGEDROP_REGISTER_COMPONENT(Base);

}  // namespace Core::Damageables::Buildings
