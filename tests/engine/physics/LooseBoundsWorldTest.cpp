// The speed Bullet's solver is given for a kinematic body (a walking unit) is how far code
// moved it since the last step, whenever the solver meets it, however long it went unmet.
#include "engine/physics/LooseBoundsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include "engine/physics/ColliderRecord.h"

using namespace Engine;

namespace {

constexpr btScalar STEP = 1.0f / 60.0f;

// A unit cube with the record its user pointer refers to. The rigid body keeps raw pointers to the
// shape and the record, so both are declared before it and outlive it, and a Body must stay in
// place while in use.
struct Body {
    ColliderRecord record;
    btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btRigidBody> body;

    Body(btScalar mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(at);
        body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(&record);
        // Zero mass stands for a kinematic body here. The record and Bullet's own flag are both
        // set, so the two descriptions agree before the body enters a world.
        if (mass == 0) {
            record.desc.body = BodyType::Kinematic;
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
    }
};

struct LooseBoundsWorldTest : ::testing::Test {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LooseBoundsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Body unit{0.0f, btVector3(0, 0, 0)};
    // Bodies a test adds; they outlive their place in the world, which the destructor ends.
    std::vector<std::unique_ptr<Body>> parts;

    LooseBoundsWorldTest() {
        world.setGravity(btVector3(0, 0, 0));
        world.addRigidBody(unit.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        unit.body->forceActivationState(DISABLE_DEACTIVATION);
    }
    ~LooseBoundsWorldTest() override {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    Body& AddPart(btScalar mass, const btVector3& at) {
        parts.push_back(std::make_unique<Body>(mass, at));
        world.addRigidBody(parts.back()->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        return *parts.back();
    }

    void MoveUnitTo(const btVector3& at) {
        // The world is told first, while the body still holds its old transform; after
        // setWorldTransform that pose is gone.
        world.BeforeKinematicMove(*unit.body);
        btTransform t = unit.body->getWorldTransform();
        t.setOrigin(at);
        unit.body->setWorldTransform(t);
    }
    btScalar SpeedGivenX() const { return unit.body->getLinearVelocity().x(); }
};

TEST_F(LooseBoundsWorldTest, TheSolverSeesAKinematicBodyAtTheSpeedCodeMovedItSinceTheLastStep) {
    AddPart(1.0f, btVector3(0.99f, 0, 0));  // just touching the unit
    MoveUnitTo(btVector3(0.05f, 0, 0));
    MoveUnitTo(btVector3(0.1f, 0, 0));  // two moves in one frame: the speed spans both
    world.stepSimulation(STEP, 0);
    EXPECT_NEAR(SpeedGivenX(), 0.1f / STEP, 1e-3f);

    world.stepSimulation(STEP, 0);
    EXPECT_NEAR(SpeedGivenX(), 0.0f, 1e-6f) << "unmoved since the last step";
}

TEST_F(LooseBoundsWorldTest, ABodyMetAfterStandingForAWhileStandsStillForTheSolver) {
    for (int frame = 1; frame <= 10; ++frame) {
        MoveUnitTo(btVector3(0.2f * static_cast<btScalar>(frame), 0, 0));
        world.stepSimulation(STEP, 0);
    }
    for (int frame = 0; frame < 3; ++frame) world.stepSimulation(STEP, 0);
    // Something arrives right against the unit that stopped three frames ago.
    AddPart(1.0f, btVector3(2.99f, 0, 0));
    world.stepSimulation(STEP, 0);
    EXPECT_NEAR(SpeedGivenX(), 0.0f, 1e-6f) << "not the speed of its last walk";
}

}  // namespace
