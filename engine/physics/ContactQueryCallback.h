#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/ColliderFilter.h"

namespace Engine {

// Collects the colliders that really touch or overlap a probe object (a contact point at
// zero or negative distance), each once, with the touching point nearest the probe's
// surface on that collider.
class ContactQueryCallback : public btCollisionWorld::ContactResultCallback {
public:
    struct Contact {
        const ColliderRecord* record = nullptr;
        btVector3 pointOnOther;
        btScalar distance = 0;
    };

    ContactQueryCallback(const btCollisionObject* probe, ColliderFilter filter);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                             const btCollisionObjectWrapper* wrap1, int partId1, int index1) override;

    const std::vector<Contact>& Contacts() const { return contacts_; }

private:
    const btCollisionObject* probe_;
    ColliderFilter filter_;
    std::vector<Contact> contacts_;
};

}  // namespace Engine
