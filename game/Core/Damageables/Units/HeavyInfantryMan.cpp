/*
 * Fires the burst as a routine that keeps attacking set until the last wait is over and only then
 * starts the cooldown.
 */
#include "game/Core/Damageables/Units/HeavyInfantryMan.h"

#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/UnitEffects.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(HeavyInfantryMan);

void HeavyInfantryMan::OnCreated() {
    Unit::OnCreated();
    UnitEffects::TurnOff(muzzleFlashEffect.Get());
}

void HeavyInfantryMan::Attack() {
    attackRoutine = StartRoutine(AttackCoroutine());
}

Engine::Routine HeavyInfantryMan::AttackCoroutine() {
    attacking = true;
    UnitEffects::TurnOn(muzzleFlashEffect.Get());
    Audio::AudioManager::Instance().PlaySound2D("HeavyInfantryman");

    for (int shot = 0; shot < SHOT_COUNT; ++shot) {
        // Read afresh for each shot, so the burst follows a change of target.
        Damageable* victim = Target();
        if (!victim) continue;
        victim->TakeDamage(DamageAgainst(*victim));
        // Each wait is 0.4 / 3, about 0.133 s, and one follows the last shot too, so a full burst
        // lasts 0.4 s.
        co_await Engine::WaitForSeconds(BURST_DURATION / SHOT_COUNT);
    }

    UnitEffects::TurnOff(muzzleFlashEffect.Get());
    attacking = false;
    currentAttackCooldown = attackCooldown;
}

}  // namespace Core::Damageables::Units
