/*
 * Gives the unit a laser attack and spinning legs. Attack starts a routine that shows the beam,
 * waits while it is visible, then deals the damage, hides the beam and starts the cooldown. The
 * beam is also hidden at creation, so it shows only during a shot.
 */
#include "game/Core/Damageables/Units/WarRobot.h"

#include <glm/gtc/quaternion.hpp>

#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/UnitEffects.h"
#include "game/Core/GameManager.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(WarRobot);

void WarRobot::OnCreated() {
    Unit::OnCreated();
    ShowBeam(false);
    UnitEffects::TurnOff(destroyEffect.Get());
}

void WarRobot::OnUpdate() {
    // Outside play both the shared unit behaviour and the legs stand still.
    if (!GameManager::Instance().IsPlaying()) return;
    Unit::OnUpdate();
    // The legs spin whether the robot walks, stands or is frozen.
    if (Engine::Transform* spinning = legs.Get()) {
        // Scaled by frame time: a speed of 90 over a 0.02 second frame turns the legs 1.8 degrees.
        const float degrees = legsRotateSpeed * GetWorld().DeltaTime();
        spinning->SetLocalRotation(spinning->LocalRotation() *
                                   glm::angleAxis(glm::radians(degrees), glm::vec3{0, 1, 0}));
    }
}

void WarRobot::ShowBeam(bool shown) {
    if (lineRenderer) lineRenderer->SetEnabled(shown);
    if (shown) {
        UnitEffects::TurnOn(beamStart.Get());
    } else {
        UnitEffects::TurnOff(beamStart.Get());
    }
}

void WarRobot::Attack() {
    attackRoutine = StartRoutine(ShootLaser());
}

Engine::Routine WarRobot::ShootLaser() {
    attacking = true;
    // Without a target there is no beam and no wait, but the cooldown still starts below.
    if (const Damageable* aimedAt = Target()) {
        // Both ends are fixed for this shot: a target that moves on leaves the beam behind.
        const glm::vec3 from = laserSpawnPosition ? laserSpawnPosition->Position() : GetTransform().Position();
        const glm::vec3 to = aimedAt->GetTransform().Position();
        if (lineRenderer) {
            lineRenderer->SetPosition(0, from);
            lineRenderer->SetPosition(1, to);
        }
        ShowBeam(true);
        UnitEffects::PlayOnce(beamEndPrefab, to, glm::quat{1, 0, 0, 0}, BEAM_END_DESTROY_MARGIN);
        co_await Engine::WaitForSeconds(laserVisibleDuration);
    }

    // Looked up again because the target may have been removed or replaced during the wait; the
    // damage goes to the current target, even if the beam points elsewhere.
    if (Damageable* victim = Target()) victim->TakeDamage(damage);
    Audio::AudioManager::Instance().PlaySound2D("WarRobot");
    ShowBeam(false);
    // The Attack contract: both values must be set here for the next attack to come after a full
    // cooldown.
    attacking = false;
    currentAttackCooldown = attackCooldown;
}

void WarRobot::Die() {
    if (Engine::NavMeshAgent* walker = Agent()) walker->SetEnabled(false);
    UnitEffects::TurnOn(destroyEffect.Get());
    Unit::Die();
}

}  // namespace Core::Damageables::Units
