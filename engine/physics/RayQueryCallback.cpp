/*
 * Lets a ray query see just the objects whose collider record passes the caller's filter; an
 * object without a record is skipped before the filter runs.
 */
#include "engine/physics/RayQueryCallback.h"

#include "engine/physics/ColliderRecord.h"

namespace Engine {

RayQueryCallback::RayQueryCallback(const btVector3& from, const btVector3& to, ColliderFilter filter)
    : ClosestRayResultCallback(from, to), filter_(std::move(filter)) {}

bool RayQueryCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* record = ColliderRecord::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return record && filter_(*record);
}

}  // namespace Engine
