/*
 * Narrows Bullet's contact reports to one contact per collider: needsCollision picks the
 * candidates worth an exact test, and addSingleResult folds the points reported for them into
 * contacts_.
 */
#include "engine/physics/ContactQueryCallback.h"

#include <algorithm>

#include "engine/physics/ColliderRecord.h"

namespace Engine {

ContactQueryCallback::ContactQueryCallback(const btCollisionObject* probe, ColliderFilter filter)
    : probe_(probe), filter_(std::move(filter)) {}

// Replaces Bullet's group and mask test, so the filter alone decides; objects without a record are
// left out.
bool ContactQueryCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == probe_) return false;
    const auto* record = ColliderRecord::Of(object);
    return record && filter_(*record);
}

btScalar ContactQueryCallback::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                               const btCollisionObjectWrapper* wrap1, int, int) {
    // Bullet also reports points of shapes that are close but still apart, with a positive
    // distance.
    if (point.getDistance() > 0) return 0;
    const bool probeIsFirst = wrap0->getCollisionObject() == probe_;
    const btCollisionObject* other = probeIsFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    const btVector3 onOther = probeIsFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
    const auto* record = ColliderRecord::Of(other);
    if (!record) return 0;
    auto found =
        std::find_if(contacts_.begin(), contacts_.end(), [record](const Contact& c) { return c.record == record; });
    // The deepest point wins: after -0.01, a point at -0.05 replaces it, while an equal one does
    // not.
    if (found == contacts_.end())
        contacts_.push_back(Contact{record, onOther, point.getDistance()});
    else if (point.getDistance() < found->distance)
        *found = Contact{record, onOther, point.getDistance()};
    return 0;
}

}  // namespace Engine
