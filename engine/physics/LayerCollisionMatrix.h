#pragma once

#include <array>

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

// Which layers touch which: it decides simulated contacts and trigger events (queries
// use their own masks). Always symmetric; every pair collides at first.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix();

    // Throws std::out_of_range for a layer outside 0..31.
    void SetCollides(int a, int b, bool collides);
    bool Collides(int a, int b) const;

    // The layers that layer `layer` touches.
    LayerMask Row(int layer) const;

private:
    std::array<LayerMask, 32> rows_;
};

}  // namespace Engine
