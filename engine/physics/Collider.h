#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Engine {

class Rigidbody;

// A collision shape on a scene object, following the object's transform. Box, sphere and
// capsule colliders fix the shape; a trigger reports who enters, stays and leaves instead
// of blocking.
class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);
    const glm::vec3& Center() const { return center; }

    // The collider's axis-aligned world bounds, and their point closest to `point`.
    Bounds WorldBounds() const;
    glm::vec3 ClosestPointOnBounds(const glm::vec3& point) const;
    ColliderId Id() const { return id_; }

    // Refuses a collider that reaches past the battlefield or whose object's scale flattens it.
    void CheckAfterRead(ReadPlace& where) const override;

    void VisitFields(FieldVisitor& v) override {
        v("isTrigger", isTrigger);
        v("center", center, Between(-MaxCoordinate, MaxCoordinate));
    }

protected:
    virtual ColliderShape Shape() const = 0;
    // Half the size of the box that holds the shape, before its object's scale.
    virtual glm::vec3 LocalHalfExtents() const = 0;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};

private:
    friend class PhysicsService;
    friend class Rigidbody;
    void Register();

    ColliderId id_ = NoCollider;
    ColliderShape registeredShape_;  // what the physics world has; a change of size rebuilds it
    // The transform's change stamp, and the kind of body, when the physics pass last placed
    // this collider: a static or kinematic collider whose object has not moved since stays.
    std::uint64_t placedAtStamp_ = NotPlaced;
    BodyType placedAsBody_ = BodyType::Static;
    static constexpr std::uint64_t NotPlaced = ~std::uint64_t{0};
    // The world bounds as last asked for, with the change stamp and the pose they were taken
    // at: units ask for the bounds of their target several times a frame.
    mutable std::uint64_t boundsStamp_ = NotPlaced;
    mutable ColliderId boundsId_ = NoCollider;
    mutable Pose boundsPose_;
    mutable Bounds bounds_;
};

class BoxCollider : public Collider {
    SIEGEDROP_COMPONENT("Engine.BoxCollider")
public:
    glm::vec3 size{1.0f};
    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v("size", size, Positive(MaxSize));
    }

protected:
    ColliderShape Shape() const override { return ColliderShape::BoxOfSize(size, center); }
    glm::vec3 LocalHalfExtents() const override { return size * 0.5f; }
};

class SphereCollider : public Collider {
    SIEGEDROP_COMPONENT("Engine.SphereCollider")
public:
    float radius = 0.5f;
    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v("radius", radius, Positive(MaxSize));
    }

protected:
    ColliderShape Shape() const override { return ColliderShape::Sphere(radius, center); }
    glm::vec3 LocalHalfExtents() const override { return glm::vec3(radius); }
};

class CapsuleCollider : public Collider {
    SIEGEDROP_COMPONENT("Engine.CapsuleCollider")
public:
    float radius = 0.5f;
    float height = 2.0f;
    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v("radius", radius, Positive(MaxSize));
        v("height", height, Positive(MaxSize));
    }

protected:
    ColliderShape Shape() const override { return ColliderShape::Capsule(radius, height, center); }
    glm::vec3 LocalHalfExtents() const override { return {radius, std::max(radius, height * 0.5f), radius}; }
};

}  // namespace Engine
