#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace Testing {

// A plain soldier for the unit tests: its attack waits hitDelay seconds, hits the target (if
// it still exists) with the siege bonus and rests, as every kind's attack must. It also shows
// the state the per-frame behaviour works with.
class TestUnit : public Core::Damageables::Units::Unit {
    SIEGEDROP_COMPONENT("Test.TestUnit")

public:
    float hitDelay = 0.1f;
    // The frame number of every attack started, and every hit that landed.
    std::vector<std::uint64_t> attackFrames;
    int hits = 0;

    bool IsApproaching() const { return approaching; }
    bool IsRotating() const { return rotating; }
    bool IsAttacking() const { return attacking; }
    float CurrentAttackCooldown() const { return currentAttackCooldown; }
    const glm::quat& LookRotation() const { return lookRotation; }
    void ApproachTarget() { StartApproachingTarget(); }
    void SetTarget(Core::Damageables::Damageable* value) { target.Reset(value); }

    void VisitFields(Engine::FieldVisitor& v) override {
        Unit::VisitFields(v);
        v("hitDelay", hitDelay, Engine::Seconds);
    }

protected:
    void Attack() override { attackRoutine = StartRoutine(AttackCoroutine()); }

private:
    Engine::Routine AttackCoroutine() {
        attacking = true;
        attackFrames.push_back(GetWorld().GetTime().frameCount);
        co_await Engine::WaitForSeconds(hitDelay);
        if (Core::Damageables::Damageable* victim = Target()) {
            victim->TakeDamage(DamageAgainst(*victim));
            ++hits;
        }
        attacking = false;
        currentAttackCooldown = attackCooldown;
    }
};

}  // namespace Testing
