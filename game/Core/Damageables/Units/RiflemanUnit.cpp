/*
 * Plays the flash and sound, waits for the shot to land, then deals damage and starts the
 * cooldown, all in one routine.
 */
#include "game/Core/Damageables/Units/RiflemanUnit.h"

#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/UnitEffects.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(RiflemanUnit);

void RiflemanUnit::OnCreated() {
    Unit::OnCreated();
    UnitEffects::TurnOff(muzzleFlash.Get());
}

void RiflemanUnit::Attack() {
    attackRoutine = StartRoutine(AttackCoroutine());
}

Engine::Routine RiflemanUnit::AttackCoroutine() {
    attacking = true;
    // Left on after the shot: the next shot replays it.
    UnitEffects::TurnOn(muzzleFlash.Get());
    Audio::AudioManager::Instance().PlaySound2D("Rifleman", SHOT_VOLUME);
    co_await Engine::WaitForSeconds(SHOT_DELAY);

    // The target is read after the delay, so one that is gone by then takes nothing, yet the
    // cooldown still starts.
    if (Damageable* victim = Target()) victim->TakeDamage(DamageAgainst(*victim));
    attacking = false;
    currentAttackCooldown = attackCooldown;
}

}  // namespace Core::Damageables::Units
