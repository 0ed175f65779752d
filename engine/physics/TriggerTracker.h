#pragma once

#include <vector>

#include "engine/physics/TriggerEvent.h"

namespace Engine {

// Remembers which trigger pairs touched in the last step and turns the pairs touching
// now into enter, stay and exit events, sorted by (trigger id, other id).
class TriggerTracker {
public:
    struct Pair {
        ColliderId trigger = NoCollider;
        ColliderId other = NoCollider;
        OwnerId triggerOwner = 0;
        OwnerId otherOwner = 0;
    };

    // `touching` may hold a pair more than once and in any order.
    std::vector<TriggerEvent> Update(std::vector<Pair> touching);

    // Drops every pair of a removed or disabled collider, so it never gets an exit.
    void Forget(ColliderId collider);

    std::size_t PairCount() const { return previous_.size(); }

private:
    std::vector<Pair> previous_;  // sorted, unique
};

}  // namespace Engine
