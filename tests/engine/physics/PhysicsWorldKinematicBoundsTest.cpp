// Kinematic bodies (walking units) keep loose boxes in the broadphase: these check that every
// query, trigger and push still sees the body exactly where it is, in small steps that stay
// inside its loose box and steps that leave it.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestHelpers.h"

using namespace Engine;
using namespace PhysicsTest;

TEST(PhysicsWorldKinematicBounds, CastsAndOverlapsFindAWalkingBodyWhereItIsAndNotBeside) {
    PhysicsWorld world;
    AddGround(world);
    const ColliderId unit = world.AddCollider(With(BoxAt({0, 1, 0}), BodyType::Kinematic));
    // 4 cm a frame: several frames inside one loose box, then a new one.
    for (int frame = 0; frame < 60; ++frame) {
        const float x = 0.04f * static_cast<float>(frame);
        world.SetPose(unit, {x, 1, 0}, Identity);
        world.Step(Frame);

        const auto onTop = world.Raycast({x, 5, 0}, {0, -1, 0});
        ASSERT_TRUE(onTop) << "frame " << frame;
        EXPECT_EQ(onTop->collider, unit) << "frame " << frame;
        EXPECT_NEAR(onTop->point.y, 1.5f, 1e-4f) << "frame " << frame;
        for (const float beside : {x - 0.55f, x + 0.55f}) {
            const auto past = world.Raycast({beside, 5, 0}, {0, -1, 0});
            ASSERT_TRUE(past) << "frame " << frame;
            EXPECT_NE(past->collider, unit) << "frame " << frame << " at " << beside;
        }
        const auto near = world.OverlapSphere({x + 0.8f, 1, 0}, 0.25f);
        EXPECT_TRUE(std::none_of(near.begin(), near.end(), [unit](const ColliderHit& h) { return h.collider == unit; }))
            << "frame " << frame;
        EXPECT_EQ(world.OverlapSphere({x + 0.6f, 1, 0}, 0.2f).size(), 1u) << "frame " << frame;

        RaycastHit hits[4];
        const int swept = world.SphereCast({x - 3.0f, 1, 0}, 0.2f, {1, 0, 0}, 10.0f, hits);
        ASSERT_GE(swept, 1) << "frame " << frame;
        EXPECT_EQ(hits[0].collider, unit) << "frame " << frame;
        EXPECT_NEAR(hits[0].distance, 2.3f, 1e-3f) << "frame " << frame;
    }
}

TEST(PhysicsWorldKinematicBounds, ATrapSeesAWalkingBodyOnlyWhenTheyTouch) {
    PhysicsWorld world;
    const ColliderId trap = world.AddCollider(With(BoxAt({3, 0, 0}, glm::vec3(0.5f), 0, 1), BodyType::Static, true));
    const ColliderId unit = world.AddCollider(With(BoxAt({0, 0, 0}, glm::vec3(0.5f), 0, 2), BodyType::Kinematic));
    // Walking 2 cm a frame, the boxes touch while the unit is within 1 m of the trap's centre
    // (a few centimetres more for Bullet's contact margins, never its loose box's 30 cm).
    bool inside = false;
    int enters = 0, exits = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const float x = 0.02f * static_cast<float>(frame);
        world.SetPose(unit, {x, 0, 0}, Identity);
        world.Step(Frame);
        for (const TriggerEvent& e : Delivered(world)) {
            EXPECT_EQ(e.trigger, trap);
            EXPECT_EQ(e.other, unit);
            if (e.phase == TriggerPhase::Enter) {
                ++enters;
                inside = true;
                EXPECT_NEAR(x, 2.0f, 0.08f) << "entered at " << x;
            } else if (e.phase == TriggerPhase::Exit) {
                ++exits;
                inside = false;
                EXPECT_NEAR(x, 4.0f, 0.08f) << "left at " << x;
            } else {
                EXPECT_TRUE(inside);
            }
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST(PhysicsWorldKinematicBounds, AWalkingBodyPushesAPartResting) {
    PhysicsWorld world;
    AddGround(world);
    ColliderDesc partDesc = With(BoxAt({3, 0.5f, 0}), BodyType::Dynamic);
    partDesc.mass = 5.0f;
    const ColliderId part = world.AddCollider(partDesc);
    const ColliderId unit = world.AddCollider(With(BoxAt({0, 0.6f, 0}), BodyType::Kinematic));
    for (int frame = 0; frame < 240; ++frame) world.Step(Frame);
    ASSERT_TRUE(world.IsSleeping(part));
    ASSERT_NEAR(world.GetPose(part).position.x, 3.0f, 0.01f);

    // The part never moves on its own: only the unit's own moves can find the pair.
    for (int frame = 1; frame <= 120; ++frame) {
        world.SetPose(unit, {0.03f * static_cast<float>(frame), 0.6f, 0}, Identity);
        world.Step(Frame);
    }
    EXPECT_GT(world.GetPose(part).position.x, 3.3f) << "the unit walked 1.6 m into the part's place";
    EXPECT_GT(world.GetPose(part).position.x, world.GetPose(unit).position.x + 0.9f);
}
