/*
 * Checks transform helpers that reset a pose, turn towards a point, give a direction and destroy
 * children. The fixture's parent is moved, turned and scaled, so that a child's world and local
 * poses differ and mixing them up would fail a test.
 */
#include "game/Utils/Extensions/TransformExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace Engine;
using Utils::Extensions::TransformExtensions;

namespace {

class DestroyRecorder : public Component {
public:
    // Must be set before the component is destroyed, as OnDestroyed uses it without a null check.
    std::vector<std::string>* order = nullptr;

protected:
    void OnDestroyed() override { order->push_back(Name()); }
};

struct TransformExtensionsTest : ::testing::Test {
    World world;
    // Initialised from world, so it has to be declared after it.
    SceneObject& parent = world.CreateObject("Parent");

    void SetUp() override {
        parent.GetTransform().SetPosition({10, 0, 0});
        parent.GetTransform().SetEulerAngles({0, 90, 0});
        parent.GetTransform().SetLocalScale({2, 2, 2});
    }
};

TEST_F(TransformExtensionsTest, ResetZeroesTheWorldPoseAndResetLocalTheLocalOne) {
    Transform& child = world.CreateObject("Child", &parent.GetTransform()).GetTransform();
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalScale({5, 5, 5});
    TransformExtensions::Reset(child);
    EXPECT_NEAR(glm::length(child.Position()), 0.0f, 1e-4f);
    // The absolute dot product with the identity is 1 for no rotation, whichever sign the
    // quaternion has.
    EXPECT_NEAR(std::abs(glm::dot(child.Rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
    // The scale that is reset is the local one, even though position and rotation are reset in
    // world space.
    EXPECT_EQ(child.LocalScale(), glm::vec3(1.0f));
    TransformExtensions::ResetLocal(child);
    EXPECT_EQ(child.LocalPosition(), glm::vec3(0.0f));
    // A zero local position puts the child exactly on its parent at {10, 0, 0}.
    EXPECT_NEAR(glm::distance(child.Position(), glm::vec3(10, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(TransformExtensionsTest, LookAtYTurnsAboutTheVerticalAxisOnly) {
    Transform& t = world.CreateObject("Looker").GetTransform();
    t.SetPosition({0, 0, 0});
    // The target is far above, but its height is dropped: the object faces along +x and stays
    // upright.
    TransformExtensions::LookAtY(t, {5, 100, 0});
    EXPECT_NEAR(glm::distance(t.Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(t.Up(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(TransformExtensionsTest, DirectionToPointsFromSourceToDestination) {
    Transform& a = world.CreateObject("A").GetTransform();
    Transform& b = world.CreateObject("B").GetTransform();
    b.SetPosition({0, -4, 0});
    EXPECT_NEAR(glm::distance(TransformExtensions::DirectionTo(a, b), glm::vec3(0, -1, 0)), 0.0f, 1e-6f);
}

TEST_F(TransformExtensionsTest, DestroyChildrenGoesFromTheLastChildToTheFirst) {
    std::vector<std::string> order;
    for (const char* name : {"One", "Two", "Three"}) {
        // The vector outlives the children, which write their names into it during the step below.
        world.CreateObject(name, &parent.GetTransform()).AddComponent<DestroyRecorder>().order = &order;
    }
    TransformExtensions::DestroyChildren(parent.GetTransform());
    EXPECT_TRUE(order.empty()) << "destruction waits for the end of the frame";
    world.Step(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"Three", "Two", "One"}));
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    EXPECT_NE(world.FindByName("Parent"), nullptr);
}

}  // namespace
