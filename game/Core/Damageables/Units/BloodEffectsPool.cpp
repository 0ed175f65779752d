/*
 * Registers the pool component; its behaviour comes from the ObjectPool template.
 */
#include "game/Core/Damageables/Units/BloodEffectsPool.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(BloodEffectsPool);

}  // namespace Core::Damageables::Units
