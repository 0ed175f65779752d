/*
 * Steps a physics world directly, without scene objects, and checks where bodies end up and what
 * velocity they report. Each test builds its own world, adds colliders, moves or pushes them,
 * steps and reads back poses, velocities and sleep state. Dynamic bodies are driven by the
 * simulation, while kinematic ones are driven by poses written before each step. Expected heights
 * follow from the ground's top being at zero.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestHelpers.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

void Simulate(PhysicsWorld& world, float seconds, float dt = Frame) {
    // The slack ends the loop when rounding leaves the sum a hair short of the requested time,
    // instead of adding one more step.
    for (float t = 0.0f; t < seconds - 1e-6f; t += dt) world.Step(dt);
}

}  // namespace

TEST(PhysicsWorld, BrokenOffPartFallsAndRestsOnTheGround) {
    PhysicsWorld world;
    AddGround(world);
    const ColliderId part = world.AddCollider(BoxAt({2, 3, 1}));
    Simulate(world, 1.0f);
    EXPECT_EQ(world.GetPose(part).position, glm::vec3(2, 3, 1));  // static until it breaks off

    world.SetBody(part, BodyType::Dynamic, 5.0f);
    Simulate(world, 4.0f);
    const Pose rest = world.GetPose(part);
    // A box with half extent 0.5 resting on y = 0 has its centre at 0.5.
    EXPECT_NEAR(rest.position.y, 0.5f, 0.02f);
    EXPECT_NEAR(rest.position.x, 2.0f, 0.05f);
    EXPECT_NEAR(glm::length(world.LinearVelocity(part)), 0.0f, 0.05f);
    EXPECT_TRUE(world.IsSleeping(part));
    // Queries follow the simulated body.
    EXPECT_NEAR(world.Raycast({2, 5, 1}, {0, -1, 0})->point.y, 1.0f, 0.02f);
}

TEST(PhysicsWorld, WritingBackTheSimulatedPoseLetsABodySleep) {
    PhysicsWorld world;
    AddGround(world);
    const ColliderId part = world.AddCollider(With(BoxAt({0, 2, 0}), BodyType::Dynamic));
    for (int i = 0; i < 300; ++i) {
        const Pose pose = world.GetPose(part);              // what the scene layer copies to the object...
        // Writing back an unchanged pose must not count as a move: if it woke the body each frame,
        // the body would never fall asleep.
        world.SetPose(part, pose.position, pose.rotation);  // ...and syncs back the next frame
        world.Step(Frame);
    }
    EXPECT_TRUE(world.IsSleeping(part));
    EXPECT_NEAR(world.GetPose(part).position.y, 0.5f, 0.02f);

    world.SetPose(part, {0, 4, 0}, Identity);  // a real move still teleports
    EXPECT_FALSE(world.IsSleeping(part));
    EXPECT_NEAR(world.GetPose(part).position.y, 4.0f, 1e-5f);
}

TEST(PhysicsWorld, TiltedPartTumblesOntoAFace) {
    PhysicsWorld world;
    AddGround(world);
    ColliderDesc d = With(BoxAt({0, 2, 0}, glm::vec3(0.5f, 0.25f, 1.0f)), BodyType::Dynamic);
    d.mass = 5.0f;
    d.rotation = glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 0, 1)));
    const ColliderId part = world.AddCollider(d);
    world.SetAngularVelocity(part, {0, 0, 3});
    Simulate(world, 6.0f);
    // It ends lying flat on one of its faces: one local axis straight up, its centre that
    // axis's half extent above the ground.
    const Pose rest = world.GetPose(part);
    const glm::vec3 half(0.5f, 0.25f, 1.0f);
    int upAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 local(0.0f);
        local[axis] = 1.0f;
        // The y of the rotated unit axis is the cosine of its angle to straight up, so 0.99 allows
        // about 8 degrees. The absolute value accepts the box lying upside down too.
        if (std::abs((rest.rotation * local).y) > 0.99f) upAxis = axis;
    }
    // This has to stop the test, since an upAxis of -1 would index outside half below.
    ASSERT_GE(upAxis, 0) << "not lying flat";
    EXPECT_NEAR(rest.position.y, half[upAxis], 0.03f);
    EXPECT_TRUE(world.IsSleeping(part));
}

TEST(PhysicsWorld, DynamicVelocityCanBeReadAndWritten) {
    PhysicsWorld world;
    const ColliderId body = world.AddCollider(With(SphereAt({0, 10, 0}), BodyType::Dynamic));
    Simulate(world, 1.0f);
    EXPECT_NEAR(world.LinearVelocity(body).y, -9.81f, 0.05f);
    // Updating velocity before position over 60 steps falls about 0.08 further than this exact
    // formula, which the tolerance of 0.1 covers.
    EXPECT_NEAR(world.GetPose(body).position.y, 10.0f - 0.5f * 9.81f, 0.1f);

    // With gravity off and the falling speed overwritten, the height must stay put while x
    // advances 2 in one second.
    world.SetUseGravity(body, false);
    world.SetLinearVelocity(body, {2, 0, 0});
    const glm::vec3 start = world.GetPose(body).position;
    Simulate(world, 1.0f);
    EXPECT_NEAR(world.GetPose(body).position.x - start.x, 2.0f, 1e-3f);
    EXPECT_NEAR(world.GetPose(body).position.y, start.y, 1e-3f);
    EXPECT_NEAR(world.LinearVelocity(body).x, 2.0f, 1e-4f);

    // Turning the velocity keeps the speed, as the game's direction change does.
    const glm::vec3 v = world.LinearVelocity(body);
    world.SetLinearVelocity(body, glm::normalize(glm::vec3(0, 0, 1)) * glm::length(v));
    world.Step(Frame);
    EXPECT_NEAR(world.LinearVelocity(body).z, 2.0f, 1e-4f);
    EXPECT_NEAR(world.LinearVelocity(body).x, 0.0f, 1e-4f);

    world.SetAngularVelocity(body, {0, 1.5f, 0});
    EXPECT_NEAR(world.AngularVelocity(body).y, 1.5f, 1e-6f);
    EXPECT_THROW(world.SetLinearVelocity(body, {std::nanf(""), 0, 0}), std::invalid_argument);
}

TEST(PhysicsWorld, KinematicBodiesReportTheSpeedCodeMovesThem) {
    PhysicsWorld world;
    const ColliderId rocket = world.AddCollider(With(SphereAt({0, 1, 0}), BodyType::Kinematic, true));
    const ColliderId wall = world.AddCollider(BoxAt({5, 1, 0}));
    for (int i = 1; i <= 3; ++i) {
        world.SetPose(rocket, {0.1f * i, 1, 0}, Identity);
        world.Step(Frame);
    }
    // 0.1 per step at 60 steps a second is 6.
    EXPECT_NEAR(world.LinearVelocity(rocket).x, 6.0f, 1e-3f);
    world.SetLinearVelocity(rocket, {100, 0, 0});  // code moves kinematic bodies, not velocity
    world.Step(Frame);
    // The pose was not written before this last step, so the reported speed is zero, neither the
    // old 6 nor the 100 just set.
    EXPECT_NEAR(world.LinearVelocity(rocket).x, 0.0f, 1e-6f);
    EXPECT_EQ(world.GetPose(rocket).position, glm::vec3(0.3f, 1, 0));
    EXPECT_EQ(world.LinearVelocity(wall), glm::vec3(0.0f));
}

TEST(PhysicsWorld, KinematicUnitPushesADynamicPart) {
    PhysicsWorld world;
    AddGround(world);
    const ColliderId part = world.AddCollider(With(BoxAt({1.2f, 0.5f, 0}), BodyType::Dynamic));
    ColliderDesc unit;
    unit.shape = ColliderShape::Capsule(0.5f, 2.0f, glm::vec3(0, 1, 0));
    unit.body = BodyType::Kinematic;
    const ColliderId capsule = world.AddCollider(unit);
    // Lets the part settle first; its near side at 0.7 is still 0.2 clear of the capsule's side at
    // 0.5.
    Simulate(world, 0.5f);
    for (int i = 1; i <= 60; ++i) {
        world.SetPose(capsule, {0.05f * i, 0, 0}, Identity);
        world.Step(Frame);
    }
    // The capsule stops at x = 3; its radius and the part's half width put the part's centre at 4
    // or beyond, less 0.05 of allowed overlap.
    EXPECT_GT(world.GetPose(part).position.x, 3.0f + 0.5f + 0.5f - 0.05f);
}

TEST(PhysicsWorld, LongFramesAreSplitIntoSubsteps) {
    // A fast body must not tunnel through the ground because a frame was long.
    PhysicsWorld world;
    AddGround(world);
    const ColliderId body = world.AddCollider(With(SphereAt({0, 3, 0}), BodyType::Dynamic));
    world.SetLinearVelocity(body, {0, -30, 0});
    // At speed 30 a single 0.1 s step would carry the ball 3 units, more than the slab's thickness
    // of 1.
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_GT(world.GetPose(body).position.y, 0.4f);
}

// The world's contact pools hold a battle's falling parts; a collapse larger than they hold
// still lands every part.
TEST(PhysicsWorld, MorePartsTouchingThanThePoolsHoldAllLand) {
    PhysicsWorld world;
    AddGround(world);
    std::vector<ColliderId> parts;
    for (int x = 0; x < 30; ++x) {
        for (int z = 0; z < 30; ++z) {
            // The 900 unit boxes stand 1.5 apart, leaving gaps of 0.5, so each touches the ground
            // and not its neighbours. They start with their undersides 0.1 above it.
            const ColliderId part =
                world.AddCollider(BoxAt({x * 1.5f - 22.0f, 0.6f, z * 1.5f - 22.0f}, glm::vec3(0.5f)));
            world.SetBody(part, BodyType::Dynamic, 5.0f);
            parts.push_back(part);
        }
    }
    // Falling 0.1 takes about 0.14 s, so half a second is enough to land.
    Simulate(world, 0.5f);
    for (const ColliderId part : parts) {
        ASSERT_NEAR(world.GetPose(part).position.y, 0.5f, 0.02f) << "part " << part;
    }
}
