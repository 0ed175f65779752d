/*
 * Checks a pool that makes copies of a template up front, lends them out oldest first and takes
 * them back inactive. The fixture builds a pool of three Shell copies, and the tests follow them
 * through Get and PutToPool by child order and queue length. They also cover a request on an empty
 * queue and a queued copy that was destroyed.
 */
#include "game/Utils/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class Shell : public Component {
    SIEGEDROP_COMPONENT("Test.Utils.Shell")
};
// Registration lets the JSON template below find Shell by its type string.
SIEGEDROP_REGISTER_COMPONENT(Shell);

class ShellPool : public Utils::ObjectPool<Shell> {
public:
    void Configure(TemplateRef<Shell> prefab, int count) {
        pooledPrefab = std::move(prefab);
        objectCountToPool = count;
    }
};

struct ObjectPoolTest : ::testing::Test {
    World world;
    ShellPool* pool = nullptr;

    void SetUp() override {
        TemplateRef<Shell> prefab;
        prefab.asset = std::make_shared<Template>(Template{
            "templates/Shell.json", Json::parse(R"({"name":"Shell","components":[{"type":"Test.Utils.Shell"}]})")});
        SceneObject& holder = world.CreateObject("Pool");
        // The pool fills itself on creation, so its object stays inactive until Configure has
        // supplied the template and the count.
        holder.SetActive(false);
        pool = &holder.AddComponent<ShellPool>();
        pool->Configure(prefab, 3);
        holder.SetActive(true);
    }
};

TEST_F(ObjectPoolTest, MakesItsCopiesInactiveUnderThePool) {
    EXPECT_EQ(pool->QueuedCount(), 3u);
    ASSERT_EQ(pool->GetTransform().ChildCount(), 3u);
    for (Transform* child : pool->GetTransform().Children()) EXPECT_FALSE(child->Object().ActiveSelf());
}

TEST_F(ObjectPoolTest, GetPlacesAndActivatesTheOldestCopy) {
    // Copies are parented in the order they are queued, so child 0 is the one to be lent first.
    Transform* oldest = pool->GetTransform().GetChild(0);
    const glm::quat turned = EulerDegrees({0, 90, 0});
    Shell* shell = pool->Get({1, 2, 3}, turned);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(&shell->GetTransform(), oldest);
    EXPECT_TRUE(shell->Object().ActiveInHierarchy());
    EXPECT_NEAR(glm::distance(shell->GetTransform().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(shell->GetTransform().Rotation(), turned)), 1.0f, 1e-5f);
}

TEST_F(ObjectPoolTest, GrowsToTheLargestNumberUsedAtOnce) {
    std::vector<Shell*> out;
    for (int i = 0; i < 4; ++i) out.push_back(pool->Get({0, 0, 0}, glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(pool->GetTransform().ChildCount(), 4u) << "the fourth request makes a new copy";
    EXPECT_EQ(pool->QueuedCount(), 0u);
    // Copies go back in the order they were lent, so a first-in, first-out queue must hand out the
    // same sequence again, with no fifth copy made.
    for (Shell* s : out) pool->PutToPool(*s);
    EXPECT_EQ(pool->QueuedCount(), 4u);
    for (Shell* s : out) EXPECT_FALSE(s->Object().ActiveSelf());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pool->Get({0, 0, 0}, glm::quat(1, 0, 0, 0)), out[i]);
    EXPECT_EQ(pool->GetTransform().ChildCount(), 4u);
}

TEST_F(ObjectPoolTest, CopiesDestroyedWhileQueuedAreSkipped) {
    Transform* first = pool->GetTransform().GetChild(0);
    Transform* second = pool->GetTransform().GetChild(1);
    // This leaves a dead entry at the front of the queue, which Get has to pass over to reach the
    // second copy.
    world.DestroyImmediate(first->Object());
    EXPECT_EQ(&pool->Get({0, 0, 0}, glm::quat(1, 0, 0, 0))->GetTransform(), second);
}

}  // namespace
