#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Layers.h"

namespace Engine {

// One collision shape in the physics world. Ids are handed out in creation order and
// never reused, so a stale id simply names nothing.
using ColliderId = std::uint64_t;
constexpr ColliderId NoCollider = 0;

// Whatever the scene layer uses to find the object that carries a collider.
using OwnerId = std::uint64_t;

// Bit n stands for layer n (0..31); LayerMask is the scene's.
constexpr LayerMask AllLayers = 0xFFFFFFFFu;

// Static colliders never move by themselves (they may be placed by code); kinematic ones
// are moved by code every frame and push dynamic bodies; dynamic ones are moved by the
// simulation (gravity, contacts, velocity).
enum class BodyType { Static, Kinematic, Dynamic };

// Whether a query sees trigger colliders. UseGlobal follows
// PhysicsWorld::QueriesHitTriggers().
enum class TriggerInteraction { UseGlobal, Ignore, Collide };

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

}  // namespace Engine
