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

    // Kinematic bodies are left out of Bullet's list of moving bodies: its passes over that
    // list (gravity, motion, integration, sleep) do nothing to a kinematic body that never
    // sleeps, yet each would visit every walking unit. (Bodies change kind only by being
    // added anew.)
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    // Code is about to move a kinematic body: the first move after a step keeps the pose
    // the body had at that step, which its speed in the next step is taken from.
    void BeforeKinematicMove(btRigidBody& body) const;

protected:
    // Bullet takes every kinematic body's speed from how far code moved it, at the start of
    // each step; only the solver reads those speeds, and only for bodies in contact with a
    // dynamic one. So the step starts by counting itself, and the speeds are worked out, the
    // same way and from the same poses, just before the solver runs, for the kinematic bodies
    // it will meet.
    void saveKinematicState(btScalar timeStep) override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    void UpdateLooseBounds(btCollisionObject& object);
    void AddPairsWithDynamicBodies(btDbvtBroadphase& tree, btDbvtProxy& moved);

    void GiveSpeed(btCollisionObject& object, btScalar timeStep) const;

    btAlignedObjectArray<btRigidBody*> dynamicBodies_;
    long step_ = 0;
};

}  // namespace Engine
