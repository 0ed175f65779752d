#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

enum class TriggerPhase { Enter, Stay, Exit };

// One trigger pair in one physics step. `trigger` is always a trigger collider; when both
// colliders are triggers, `trigger` is the one with the smaller id. Both sides' objects
// should hear about it.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId trigger = NoCollider;
    ColliderId other = NoCollider;
    OwnerId triggerOwner = 0;
    OwnerId otherOwner = 0;

    bool operator==(const TriggerEvent&) const = default;
};

}  // namespace Engine
