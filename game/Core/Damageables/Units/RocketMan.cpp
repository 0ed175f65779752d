/*
 * Launches a rocket and leaves all damage to it. The routine runs from flash to cooldown without
 * waiting, and a separate timer turns the muzzle effect off later.
 */
#include "game/Core/Damageables/Units/RocketMan.h"

#include "engine/scene/SceneBuilder.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/UnitEffects.h"
#include "game/Utils/Util.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(RocketMan);

void RocketMan::OnCreated() {
    Unit::OnCreated();
    UnitEffects::TurnOff(rocketMuzzleEffect.Get());
}

void RocketMan::Attack() {
    attackRoutine = StartRoutine(AttackCoroutine());
}

// The whole attack happens in the call that starts it.
Engine::Routine RocketMan::AttackCoroutine() {
    attacking = true;
    UnitEffects::TurnOn(rocketMuzzleEffect.Get());
    Audio::AudioManager::Instance().PlaySound2D("Rocketman");

    // Without a muzzle set, the rocket starts from the unit's own position and rotation.
    const Engine::Transform& muzzle = muzzleTransform ? *muzzleTransform.Get() : GetTransform();
    const Damageable* aimedAt = Target();
    if (aimedAt) {
        if (UnitProjectile* rocket = Engine::Instantiate(rocketProjectile, muzzle.Position(), muzzle.Rotation())) {
            // The bonus goes along as a factor because the rocket deals its damage later, away
            // from this unit.
            const float multiplier = hasBonusDamageAgainstBuildings ? SIEGE_DAMAGE_MULTIPLIER : 1.0f;
            rocket->Initialize(damage, GetSide(), multiplier, aimedAt->GetTransform());
        }
    }
    attacking = false;
    currentAttackCooldown = attackCooldown;

    const float flashTime = rocketMuzzleEffect ? rocketMuzzleEffect->Duration() : 0.0f;
    // A flash of 0.4 s is turned off after 0.5 s.
    Utils::Util::InvokeU(
        *this, [this] { UnitEffects::TurnOff(rocketMuzzleEffect.Get()); }, flashTime + FLASH_OFF_MARGIN);
    // Nothing is awaited above, so this statement is what makes the function a coroutine.
    co_return;
}

}  // namespace Core::Damageables::Units
