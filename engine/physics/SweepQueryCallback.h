#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/ColliderFilter.h"

namespace Engine {

// Collects every hit of a convex sweep (not only the closest), filtered by our own rule.
class SweepQueryCallback : public btCollisionWorld::ConvexResultCallback {
public:
    struct Hit {
        const ColliderRecord* record = nullptr;
        btScalar fraction = 1;
        btVector3 point;
        btVector3 normal;
    };

    explicit SweepQueryCallback(ColliderFilter filter);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    const std::vector<Hit>& Hits() const { return hits_; }

private:
    ColliderFilter filter_;
    std::vector<Hit> hits_;
};

}  // namespace Engine
