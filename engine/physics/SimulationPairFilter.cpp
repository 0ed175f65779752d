/*
 * Runs the cheap layer test on the proxies first, then looks up both collider records, and drops a
 * pair at the first rule it breaks.
 */
#include "engine/physics/SimulationPairFilter.h"

#include "engine/physics/ColliderRecord.h"

namespace Engine {

bool SimulationPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const bool layersTouch = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                             (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    if (!layersTouch) return false;
    const auto* a = ColliderRecord::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const auto* b = ColliderRecord::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    if (a->desc.isTrigger || b->desc.isTrigger) return false;
    if (!a->IsDynamic() && !b->IsDynamic()) return false;
    // Owner 0 does not count as a shared owner: two colliders of owner 0 may collide, two of owner
    // 7 may not.
    return a->desc.owner == 0 || a->desc.owner != b->desc.owner;
}

}  // namespace Engine
