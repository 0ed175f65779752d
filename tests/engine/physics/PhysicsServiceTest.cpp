/*
 * Drives colliders, rigid bodies and trigger callbacks through scene objects instead of raw
 * physics ids. Data flows both ways in a world step: positions set on objects reach their
 * colliders, and simulated bodies move their objects. Each test makes one World and reads the
 * results through the current physics service or from components.
 */
#include "engine/physics/PhysicsService.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Writes down trigger callbacks in the order they arrive, named after the other object, so a test
// can compare the whole list and notice a missing, repeated or misplaced event.
class TriggerLog : public Component {
public:
    std::vector<std::string> seen;
    void OnTriggerEnter(Collider& other) override { seen.push_back("enter " + other.Object().Name()); }
    void OnTriggerExit(Collider& other) override { seen.push_back("exit " + other.Object().Name()); }
};

// The position is set before the collider is added, so the collider is made in the right place and
// can be queried before the first step. The size comes after and takes effect on the next pass.
SceneObject& Box(World& world, const char* name, glm::vec3 position, glm::vec3 size) {
    SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

TEST(PhysicsService, CollidersFollowTheirObjectsAndReportTheirComponent) {
    World world;
    SceneObject& wall = Box(world, "wall", {0, 1, 5}, {4, 2, 1});
    // No step has run yet, so the box still has its default size. Its depth is 1 either way, which
    // puts the front face at 5 - 0.5 = 4.5.
    auto hit = PhysicsService::Current().Raycast({0, 1, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Object(), &wall);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    wall.GetTransform().SetPosition({0, 1, 10});
    world.Step(1.0f / 60.0f);
    hit = PhysicsService::Current().Raycast({0, 1, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    // The box now spans x -2 to 2, y 0 to 2 and z 9.5 to 10.5, so clamping the point changes its z
    // alone.
    EXPECT_EQ(wall.GetComponent<Collider>()->ClosestPointOnBounds({0, 1, 0}), glm::vec3(0, 1, 9.5f));
}

TEST(PhysicsService, DynamicBodyMovesItsObjectAndDestroyedCollidersAreGone) {
    World world;
    Box(world, "ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& piece = Box(world, "piece", {0, 5, 0}, {1, 1, 1});
    piece.AddComponent<Rigidbody>().mass = 5.0f;
    Testing::StepSeconds(world, 3.0f);
    // The ground's top is at -0.5 + 0.5 = 0, so a resting unit cube has its centre at 0.5. Falling
    // 4.5 units takes about one second, which leaves two to settle.
    EXPECT_NEAR(piece.GetTransform().Position().y, 0.5f, 0.05f);
    world.Destroy(piece);
    world.Step(1.0f / 60.0f);
    // The sphere reaches from y -0.1 to 0.3, into both the ground and the place where the piece
    // lay, so a leftover piece would make the count 2.
    EXPECT_EQ(PhysicsService::Current().OverlapSphere({0, 0.1f, 0}, 0.2f).size(), 1u) << "only the ground";
}

TEST(PhysicsService, TriggerCallbacksReachBothObjects) {
    World world;
    SceneObject& trap = Box(world, "trap", {0, 0, 0}, {2, 2, 2});
    trap.GetComponent<Collider>()->SetTrigger(true);
    auto& trapLog = trap.AddComponent<TriggerLog>();
    SceneObject& unit = world.CreateObject("unit");
    unit.GetTransform().SetPosition({-5, 0, 0});
    unit.AddComponent<CapsuleCollider>();
    // Being kinematic, the unit goes where the loop puts it and does not fall.
    unit.AddComponent<Rigidbody>().SetKinematic(true);
    auto& unitLog = unit.AddComponent<TriggerLog>();
    // x runs from -5 to 4.9 while the trap spans -1 to 1, so the unit passes right through and
    // each side should log one enter and one exit.
    for (int i = 0; i < 100; ++i) {
        unit.GetTransform().SetPosition({-5 + i * 0.1f, 0, 0});
        world.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(trapLog.seen, (std::vector<std::string>{"enter unit", "exit unit"}));
    EXPECT_EQ(unitLog.seen, (std::vector<std::string>{"enter trap", "exit trap"}));
}

}  // namespace

namespace {

TEST(PhysicsService, ASizeSetAfterTheColliderWasMadeTakesEffectOnTheNextPass) {
    World world;
    SceneObject& ground = world.CreateObject("ground");
    ground.AddComponent<BoxCollider>().size = {60, 1, 60};  // the collider exists before its size is set
    EXPECT_FALSE(PhysicsService::Current().Raycast({20, 5, 0}, {0, -1, 0}, 10.0f)) << "still 1 m wide";
    // The step applies the new size: the box then spans x -30 to 30, so the ray at x = 20 meets
    // its top at y 0.5, 4.5 below the start.
    world.Step(1.0f / 60.0f);
    auto hit = PhysicsService::Current().Raycast({20, 5, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Object(), &ground);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

}  // namespace
