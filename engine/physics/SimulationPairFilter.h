#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace Engine {

// Decides which pairs the simulation handles: solid colliders on layers that touch, at
// least one of them dynamic, of different owners. Trigger pairs never reach the solver;
// the trigger pass finds them itself, and pairs of static and kinematic colliders would
// only cost time.
class SimulationPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace Engine
