/*
 * Pushes the body type, mass and gravity flag onto the colliders of the object, and reads or
 * writes velocity through one of them. Creation, destruction and a change of the kinematic flag go
 * through Apply, so the body settings are sent from one place.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::OnCreated() {
    Apply(Type());
}

void Rigidbody::OnDestroyed() {
    Apply(BodyType::Static);
}

void Rigidbody::Apply(BodyType type) {
    auto& physics = PhysicsService::Of(GetWorld()).Bodies();
    for (Collider* c : Object().GetComponents<Collider>()) {
        // Register runs before Id() is read, because the calls below address the collider by that
        // id.
        c->Register();
        physics.SetBody(c->Id(), type, mass);
        if (type == BodyType::Dynamic) physics.SetUseGravity(c->Id(), useGravity);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic) return;
    isKinematic = kinematic;
    // Before creation only the flag changes; OnCreated applies it later through Type().
    if (IsCreated()) Apply(Type());
}

ColliderId Rigidbody::FirstCollider() const {
    Collider* c = Object().GetComponent<Collider>();
    return c ? c->Id() : NoCollider;
}

glm::vec3 Rigidbody::Velocity() const {
    const ColliderId id = FirstCollider();
    // Without a collider the velocity reads as zero, and the setters do nothing.
    return id == NoCollider ? glm::vec3(0.0f) : PhysicsService::Of(GetWorld()).Bodies().LinearVelocity(id);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    const ColliderId id = FirstCollider();
    if (id != NoCollider) PhysicsService::Of(GetWorld()).Bodies().SetLinearVelocity(id, velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const ColliderId id = FirstCollider();
    return id == NoCollider ? glm::vec3(0.0f) : PhysicsService::Of(GetWorld()).Bodies().AngularVelocity(id);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    const ColliderId id = FirstCollider();
    if (id != NoCollider) PhysicsService::Of(GetWorld()).Bodies().SetAngularVelocity(id, velocity);
}

}  // namespace Engine
