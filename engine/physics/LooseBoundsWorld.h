#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

struct btDbvtBroadphase;
struct btDbvtProxy;

namespace Engine {

// Bullet's world, except that bodies moved by code (kinematic: the walking units) keep
// loose bounds in the broadphase: a box a margin larger than the body, moved only once the
// body leaves it. Bullet would otherwise move every walking unit in its bounds tree on every
// step. Everything that uses the broadphase (pairs, casts, contact tests) tests the real
// shapes at their real poses after it, so looser boxes find the same hits; they only let a
// few more candidates through to that exact test.
class LooseBoundsWorld : public btDiscreteDynamicsWorld {
public:
    // Metres the loose box reaches beyond the body on every side.
    static constexpr float LooseMargin = 0.3f;

    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The bounds Bullet refreshes at the start of each step: dynamic bodies as Bullet does,
    // kinematic ones loosely.
    void updateAabbs() override;
    // One body's bounds after code placed it.
    void UpdateBounds(btCollisionObject& object);

    // A body added anew (or rebuilt) has tight bounds again; its loose box starts afresh.
    static void ForgetLooseBox(btCollisionObject& object);

    // The world also keeps its kinematic bodies apart, so that the start of a step, which
    // takes their speeds from how far code moved them, walks those and not every body.
    // (Bodies change kind only by being added anew.)
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    void UpdateLooseBounds(btCollisionObject& object);
    void AddPairsWithDynamicBodies(btDbvtBroadphase& tree, btDbvtProxy& moved);

    btAlignedObjectArray<btRigidBody*> kinematicBodies_;
    btAlignedObjectArray<btRigidBody*> dynamicBodies_;
};

}  // namespace Engine
