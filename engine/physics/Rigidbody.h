#pragma once

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Engine {

// Gives the colliders of its object a body: kinematic (moved by code, by navigation agents
// and tweens) or dynamic (moved by gravity and contacts; its transform follows the body).
class Rigidbody : public Component {
    SIEGEDROP_COMPONENT("Engine.Rigidbody")
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool kinematic);
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    BodyType Type() const { return isKinematic ? BodyType::Kinematic : BodyType::Dynamic; }

    void VisitFields(FieldVisitor& v) override {
        v("mass", mass, Positive(1e6));
        v("isKinematic", isKinematic);
        v("useGravity", useGravity);
    }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Apply(BodyType type);
    ColliderId FirstCollider() const;
};

}  // namespace Engine
