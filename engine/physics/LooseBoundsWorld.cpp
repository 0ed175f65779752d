#include "engine/physics/LooseBoundsWorld.h"

#include <utility>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/ColliderRecord.h"

namespace Engine {

namespace {
bool Contains(const btVector3& outerMin, const btVector3& outerMax, const btVector3& min, const btVector3& max) {
    return outerMin.x() <= min.x() && outerMin.y() <= min.y() && outerMin.z() <= min.z() && max.x() <= outerMax.x() &&
           max.y() <= outerMax.y() && max.z() <= outerMax.z();
}

ColliderRecord* RecordOf(btCollisionObject& object) {
    return static_cast<ColliderRecord*>(object.getUserPointer());
}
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
    // Not placed since its box was last checked: the box still holds it.
    if (record.hasLooseBox && record.looseBoxFitsPose) {
        getBroadphase()->setAabb(object.getBroadphaseHandle(), record.looseMin, record.looseMax, getDispatcher());
        return;
    }
    record.looseBoxFitsPose = true;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // The same room for contacts that Bullet gives every body.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
    // Handing the broadphase the box it already has costs it next to nothing, and keeps the
    // body among its moving ones: a body it thinks has come to rest goes into its tree of
    // resting ones, and back out again (both tree moves) when the box moves next.
    if (record.hasLooseBox && Contains(record.looseMin, record.looseMax, min, max)) {
        getBroadphase()->setAabb(object.getBroadphaseHandle(), record.looseMin, record.looseMax, getDispatcher());
        return;
    }
    const btVector3 margin(LooseMargin, LooseMargin, LooseMargin);
    record.looseMin = min - margin;
    record.looseMax = max + margin;
    record.hasLooseBox = true;
    // A moved box makes the broadphase look through all its boxes for the pairs it now
    // overlaps. The simulation keeps only pairs with a dynamic body in them
    // (SimulationPairFilter), so the pairs are looked for among the few dynamic bodies
    // instead; a dynamic body added later finds its own pairs.
    auto* tree = dynamic_cast<btDbvtBroadphase*>(getBroadphase());
    if (!tree) {
        getBroadphase()->setAabb(object.getBroadphaseHandle(), record.looseMin, record.looseMax, getDispatcher());
        return;
    }
    const bool deferred = tree->m_deferedcollide;
    tree->m_deferedcollide = true;
    tree->setAabb(object.getBroadphaseHandle(), record.looseMin, record.looseMax, getDispatcher());
    tree->m_deferedcollide = deferred;
    AddPairsWithDynamicBodies(*tree, *static_cast<btDbvtProxy*>(object.getBroadphaseHandle()));
}

void LooseBoundsWorld::AddPairsWithDynamicBodies(btDbvtBroadphase& tree, btDbvtProxy& moved) {
    // The test the broadphase makes between two of its boxes, and the order it hands over
    // the two of a pair in.
    for (int i = 0; i < dynamicBodies_.size(); ++i) {
        auto* other = static_cast<btDbvtProxy*>(dynamicBodies_[i]->getBroadphaseHandle());
        if (!other || !Intersect(moved.leaf->volume, other->leaf->volume)) continue;
        btDbvtProxy* first = &moved;
        btDbvtProxy* second = other;
        if (first->m_uniqueId > second->m_uniqueId) std::swap(first, second);
        tree.m_paircache->addOverlappingPair(first, second);
        ++tree.m_newpairs;
    }
}

void LooseBoundsWorld::ForgetLooseBox(btCollisionObject& object) {
    if (ColliderRecord* record = RecordOf(object)) record->hasLooseBox = false;
}

void LooseBoundsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    // Just added, so the last in the list: taking it out leaves the others in their order.
    if (body->isKinematicObject()) m_nonStaticRigidBodies.remove(body);
    if (!body->isStaticOrKinematicObject()) dynamicBodies_.push_back(body);
}

void LooseBoundsWorld::removeRigidBody(btRigidBody* body) {
    if (!body->isStaticOrKinematicObject()) dynamicBodies_.remove(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void LooseBoundsWorld::BeforeKinematicMove(btRigidBody& body) const {
    ColliderRecord* record = RecordOf(body);
    if (!record || record->movedAfterStep == step_) return;
    record->movedAfterStep = step_;
    body.setInterpolationWorldTransform(body.getWorldTransform());
}

void LooseBoundsWorld::saveKinematicState(btScalar) {
    ++step_;
}

void LooseBoundsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = m_dispatcher1->getManifoldByIndexInternal(i);
        GiveSpeed(*const_cast<btCollisionObject*>(manifold->getBody0()), solverInfo.m_timeStep);
        GiveSpeed(*const_cast<btCollisionObject*>(manifold->getBody1()), solverInfo.m_timeStep);
    }
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

void LooseBoundsWorld::GiveSpeed(btCollisionObject& object, btScalar timeStep) const {
    ColliderRecord* record = RecordOf(object);
    if (!object.isKinematicObject() || !record || record->speedAtStep == step_) return;
    if (object.getActivationState() == ISLAND_SLEEPING) return;
    record->speedAtStep = step_;
    auto& body = static_cast<btRigidBody&>(object);
    // Not moved since the last step: it stands where it stood then.
    if (record->movedAfterStep != step_ - 1) body.setInterpolationWorldTransform(body.getWorldTransform());
    body.saveKinematicState(timeStep);
}

}  // namespace Engine
