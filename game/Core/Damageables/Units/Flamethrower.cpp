/*
 * Runs the flame attack as a routine and keeps the fire effect in step with it. Attack starts the
 * routine, which lights the flame, waits, burns the target it finds then and sets the rest time.
 * The per-frame update puts the flame out, so the routine itself leaves it burning.
 */
#include "game/Core/Damageables/Units/Flamethrower.h"

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/UnitEffects.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(Flamethrower);

std::array<Engine::PhysicsHit, Flamethrower::MAX_FLAME_HITS> Flamethrower::raycastHits{};

void Flamethrower::OnCreated() {
    Unit::OnCreated();
    TurnFlame(false);
}

void Flamethrower::OnUpdate() {
    Unit::OnUpdate();
    // Checked after the base update, so an approach begun or a target lost in this frame already
    // counts.
    if (isEffectTurnedOn && (approaching || !Target())) TurnFlame(false);
}

void Flamethrower::TurnFlame(bool on) {
    if (on) {
        UnitEffects::TurnOn(fireEffect.Get());
    } else {
        UnitEffects::TurnOff(fireEffect.Get());
    }
    isEffectTurnedOn = on;
}

void Flamethrower::Attack() {
    attackRoutine = StartRoutine(AttackCoroutine());
}

Engine::Routine Flamethrower::AttackCoroutine() {
    attacking = true;
    if (!isEffectTurnedOn) TurnFlame(true);
    Audio::AudioManager::Instance().PlaySound2D("Flamethrower", ATTACK_VOLUME);
    // The same value is the wait before the burn and the rest after it: with a cooldown of 1 s,
    // burns come about 2 s apart.
    co_await Engine::WaitForSeconds(attackCooldown);

    if (Damageable* victim = Target()) Burn(*victim);
    TerminateAttack();
}

void Flamethrower::Burn(Damageable& victim) {
    // The target is burnt last, after the splash, so it is held by a reference that can be tested
    // again before use.
    const Engine::Ref<Damageable> burning(&victim);
    const glm::vec3 origin = GetTransform().Position();
    const glm::vec3 toTarget = victim.GetTransform().Position() - origin;
    const float distance = glm::length(toTarget);

    // Standing on the target's spot there is no direction to cast in: only the target burns.
    if (distance > 1e-5f) {
        // Dividing by the distance gives a unit direction. For a target 10 units away the cast
        // runs 13 units, and the buffer limits it to five hits, of which the target may take one.
        const int count = Engine::PhysicsService::Of(GetWorld())
                              .SphereCast(origin, raycastRadius, toTarget / distance, FLAME_REACH * distance,
                                          raycastHits, Engine::Layers::DefaultRaycastMask());
        // Held weakly: a unit burnt to death may take others with it.
        std::array<Engine::Ref<Unit>, MAX_FLAME_HITS> singed;
        for (int i = 0; i < count; ++i) {
            Engine::Collider* shape = raycastHits[static_cast<std::size_t>(i)].collider;
            Unit* unit = shape ? shape->Object().GetComponent<Unit>() : nullptr;
            // The target is left out here because it takes its damage at the end and would
            // otherwise burn twice. Skipped hits leave their slot empty, which the next loop
            // passes over.
            if (unit && unit->GetSide() != GetSide() && unit != &victim)
                singed[static_cast<std::size_t>(i)].Reset(unit);
        }
        for (const auto& unit : singed) {
            if (unit) unit->TakeDamage(damage);
        }
    }
    if (burning) burning->TakeDamage(damage);
}

void Flamethrower::TerminateAttack() {
    attacking = false;
    currentAttackCooldown = attackCooldown;
}

}  // namespace Core::Damageables::Units
