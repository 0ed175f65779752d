#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/ColliderFilter.h"

namespace Engine {

// Bullet's closest-hit ray callback with our own filter instead of Bullet's two-way
// group/mask test, so a query sees exactly the layers of its mask.
class RayQueryCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayQueryCallback(const btVector3& from, const btVector3& to, ColliderFilter filter);
    bool needsCollision(btBroadphaseProxy* proxy) const override;

private:
    ColliderFilter filter_;
};

}  // namespace Engine
