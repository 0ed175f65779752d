/*
 * Filters objects before the sweep tests them, then stores the reported hits in the order they
 * arrive, which is not sorted by fraction.
 */
#include "engine/physics/SweepQueryCallback.h"

#include "engine/physics/ColliderRecord.h"

namespace Engine {

SweepQueryCallback::SweepQueryCallback(ColliderFilter filter) : filter_(std::move(filter)) {}

bool SweepQueryCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* record = ColliderRecord::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return record && filter_(*record);
}

btScalar SweepQueryCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    const btCollisionObject* object = result.m_hitCollisionObject;
    Hit hit;
    hit.record = ColliderRecord::Of(object);
    hit.fraction = result.m_hitFraction;
    hit.point = result.m_hitPointLocal;  // Bullet stores the world point here
    // Bullet may give the normal in the object's local space; the basis rotates it so that stored
    // normals are in world space.
    hit.normal =
        normalInWorldSpace ? result.m_hitNormalLocal : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Hits on objects without a collider record are dropped.
    if (hit.record) hits_.push_back(hit);
    // Returning the unchanged closest fraction keeps Bullet reporting farther hits too.
    return m_closestHitFraction;
}

}  // namespace Engine
