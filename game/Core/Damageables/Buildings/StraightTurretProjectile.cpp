/*
 * Aims a turret's shot once, at initialization, then moves it along its own forward axis each
 * update; hits and lifetime stay with the base class.
 */
#include "game/Core/Damageables/Buildings/StraightTurretProjectile.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/World.h"

namespace Core::Damageables::Buildings {

SIEGEDROP_REGISTER_COMPONENT(StraightTurretProjectile);

void StraightTurretProjectile::Initialize(int dmg, Engine::Transform* enemyTarget) {
    TurretProjectile::Initialize(dmg, enemyTarget);
    // Without a target the shot keeps the rotation it was created with.
    if (!enemyTarget) return;
    GetTransform().LookAt(enemyTarget->Position() + glm::vec3(0.0f, AIM_HEIGHT, 0.0f));
}

void StraightTurretProjectile::OnUpdate() {
    const float dt = GetWorld().DeltaTime();
    Engine::Transform& t = GetTransform();
    // The body is kinematic: the physics pass takes its pose from the transform.
    t.SetPosition(t.Position() + t.Forward() * speed * dt);
    // Multiplied on the right, the roll turns about the shot's own z axis.
    t.SetRotation(t.Rotation() * glm::angleAxis(glm::radians(ROLL_DEGREES_PER_SECOND * dt), glm::vec3(0, 0, 1)));
}

}  // namespace Core::Damageables::Buildings
