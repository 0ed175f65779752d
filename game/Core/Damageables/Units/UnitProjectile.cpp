/*
 * Carries one shot from launch to burst: Initialize sets damage, side and heading, OnUpdate moves
 * it, and OnTriggerEnter spends it on a hit. The lifetime timer runs from creation, not from
 * Initialize, and both a hit and a timeout end in destroying the object.
 */
#include "game/Core/Damageables/Units/UnitProjectile.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Core/Damageables/Units/UnitEffects.h"
#include "game/Core/UnitUtil.h"
#include "game/Utils/Util.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(UnitProjectile);

void UnitProjectile::OnCreated() {
    Utils::Util::InvokeU(
        *this, [this] { GetWorld().Destroy(Object()); }, lifeTime);
    body.Reset(Object().GetComponent<Engine::Rigidbody>());
}

void UnitProjectile::Initialize(float dmg, Side unitSide, float bonusDamageToBuildingsMlt,
                                const Engine::Transform& target) {
    damage = dmg;
    side = unitSide;
    bonusDamageToBuildingsMultiplier = bonusDamageToBuildingsMlt;
    glm::vec3 aim = target.Position();
    // Aiming at the rocket's own height keeps the flight level. A target straight above or below
    // then leaves no direction to look in, so the rotation stays as it was.
    aim.y = GetTransform().Position().y;
    if (aim != GetTransform().Position()) GetTransform().LookAt(aim);
}

void UnitProjectile::OnUpdate() {
    const float dt = GetWorld().DeltaTime();
    Engine::Transform& transform = GetTransform();
    // The body is kinematic: moving its object moves it in the next physics pass.
    transform.SetPosition(transform.Position() + transform.Forward() * speed * dt);
    const glm::quat roll = glm::angleAxis(glm::radians(ROLL_DEGREES_PER_SECOND * dt), glm::vec3{0, 0, 1});
    // Multiplied on the right, the roll turns about the rocket's own z axis, not the world's.
    transform.SetRotation(transform.Rotation() * roll);
}

void UnitProjectile::OnTriggerEnter(Engine::Collider& other) {
    // A second contact can arrive while the object waits for removal; it must not deal damage
    // again.
    if (Object().IsPendingDestroy()) return;
    Damageable* hit = other.Object().GetComponent<Damageable>();
    if (!hit || hit->GetSide() == side) return;

    // A damage of 7 with a multiplier of 1.25 gives 8.75, dealt as 9.
    damage = static_cast<float>(Utils::Util::RoundToInt(damage * bonusDamageToBuildingsMultiplier));
    const glm::vec3 position = GetTransform().Position();
    if (isAoe) {
        UnitUtil::Instance().DealDamageToEnemiesInRadius(hit->GetSide(), position, damage, hitRadius);
    } else {
        hit->TakeDamage(damage);
    }
    UnitEffects::PlayOnce(collisionEffectPrefab, position, glm::quat{1, 0, 0, 0}, EFFECT_DESTROY_MARGIN);
    GetWorld().Destroy(Object());
}

}  // namespace Core::Damageables::Units
