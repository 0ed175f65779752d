#include "game/Core/Damageables/Units/Tank.h"

#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/UnitEffects.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(Tank);

void Tank::OnCreated() {
    Unit::OnCreated();
    UnitEffects::TurnOff(muzzleFlash.Get());
    UnitEffects::TurnOff(destroyEffect.Get());
}

void Tank::Attack() {
    attackRoutine = StartRoutine(AttackCoroutine());
}

// The whole attack happens in the call that starts it.
Engine::Routine Tank::AttackCoroutine() {
    attacking = true;
    UnitEffects::TurnOn(muzzleFlash.Get());
    Audio::AudioManager::Instance().PlaySound2D("Tank");

    if (Damageable* victim = Target()) {
        const glm::vec3 hitPoint = victim->GetClosestPointTo(GetTransform().Position());
        victim->TakeDamage(DamageAgainst(*victim));
        UnitEffects::PlayOnce(hitEffectPrefab, hitPoint, std::nullopt, HIT_EFFECT_DESTROY_MARGIN);
    }
    attacking = false;
    currentAttackCooldown = attackCooldown;
    co_return;
}

void Tank::Die() {
    if (Engine::NavMeshAgent* walker = Agent()) walker->SetEnabled(false);
    // A pending stun end or boost end never comes back for a wreck.
    StopAllRoutines();
    UnitEffects::TurnOn(destroyEffect.Get());
    Unit::Die();
}

}  // namespace Core::Damageables::Units
