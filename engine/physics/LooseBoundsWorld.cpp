#include "engine/physics/LooseBoundsWorld.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/ColliderRecord.h"

namespace Engine {

namespace {
bool Contains(const btVector3& outerMin, const btVector3& outerMax, const btVector3& min, const btVector3& max) {
    return outerMin.x() <= min.x() && outerMin.y() <= min.y() && outerMin.z() <= min.z() && max.x() <= outerMax.x() &&
           max.y() <= outerMax.y() && max.z() <= outerMax.z();
}

ColliderRecord* RecordOf(btCollisionObject& object) { return static_cast<ColliderRecord*>(object.getUserPointer()); }
}  // namespace

void LooseBoundsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (m_forceUpdateAllAabbs || object->isActive()) UpdateBounds(*object);
    }
}

void LooseBoundsWorld::UpdateBounds(btCollisionObject& object) {
    if (object.isKinematicObject() && RecordOf(object)) {
        UpdateLooseBounds(object);
    } else {
        updateSingleAabb(&object);
    }
}

void LooseBoundsWorld::UpdateLooseBounds(btCollisionObject& object) {
    ColliderRecord& record = *RecordOf(object);
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // The same room for contacts that Bullet gives every body.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
    if (record.hasLooseBox && Contains(record.looseMin, record.looseMax, min, max)) return;
    const btVector3 margin(LooseMargin, LooseMargin, LooseMargin);
    record.looseMin = min - margin;
    record.looseMax = max + margin;
    record.hasLooseBox = true;
    getBroadphase()->setAabb(object.getBroadphaseHandle(), record.looseMin, record.looseMax, getDispatcher());
}

void LooseBoundsWorld::ForgetLooseBox(btCollisionObject& object) {
    if (ColliderRecord* record = RecordOf(object)) record->hasLooseBox = false;
}

}  // namespace Engine
