/*
 * Builds collider descriptions for the physics tests and wraps a few world calls. The shape
 * builders make a description, which can be passed through the body modifier before it is added to
 * a world.
 */
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace PhysicsTest {

using namespace Engine;

inline ColliderDesc BoxAt(glm::vec3 position, glm::vec3 halfExtents = glm::vec3(0.5f), int layer = 0,
                          OwnerId owner = 0) {
    ColliderDesc d;
    d.shape = ColliderShape::Box(halfExtents);
    d.position = position;
    d.layer = layer;
    d.owner = owner;
    return d;
}

inline ColliderDesc SphereAt(glm::vec3 position, float radius = 0.5f, int layer = 0, OwnerId owner = 0) {
    ColliderDesc d;
    d.shape = ColliderShape::Sphere(radius);
    d.position = position;
    d.layer = layer;
    d.owner = owner;
    return d;
}

// Takes the description by value, so the caller's copy stays as it was and calls nest.
inline ColliderDesc With(ColliderDesc d, BodyType body, bool isTrigger = false) {
    d.body = body;
    d.isTrigger = isTrigger;
    return d;
}

// A large static slab whose top face is the plane y = 0.
inline ColliderId AddGround(PhysicsWorld& world, int layer = 0, OwnerId owner = 0) {
    return world.AddCollider(BoxAt(glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(100.0f, 0.5f, 100.0f), layer, owner));
}

constexpr float Frame = 1.0f / 60.0f;
// glm's constructor takes w first, so this is no rotation.
inline const glm::quat Identity(1, 0, 0, 0);

// The trigger events the world has gathered since the last dispatch.
inline std::vector<TriggerEvent> Delivered(PhysicsWorld& world) {
    std::vector<TriggerEvent> events;
    // The callback refers to the local vector, so it must not be called after this function
    // returns.
    world.DispatchTriggerEvents([&events](const TriggerEvent& e) { events.push_back(e); });
    return events;
}

}  // namespace PhysicsTest
