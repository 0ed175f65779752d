/*
 * Plays the burst's particle effect on request, doing nothing when none is assigned.
 */
#include "game/Core/Damageables/Units/BloodPool.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(BloodPool);

void BloodPool::Play() {
    if (Engine::ParticleEffect* effect = particleSystem.Get()) effect->Play();
}

}  // namespace Core::Damageables::Units
