/*
 * Checks clearing an object's children and finding the closest component in a list, each in a
 * fresh World. Marker serves both jobs: as a destruction counter for the clearing test and as a
 * positioned item for the distance tests. The distance tests cover ties, an empty list and
 * references whose object has been destroyed.
 */
#include "game/Utils/Extensions/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

using namespace Engine;
using Utils::Extensions::SceneObjectExtensions;

namespace {

class Marker : public Component {
public:
    // Points at a counter in the test body. The world outlives that body, so a marker given a
    // counter has to be destroyed before the test ends; left null, it counts nothing.
    int* destroyedCount = nullptr;

protected:
    void OnDestroyed() override {
        if (destroyedCount) ++*destroyedCount;
    }
};

using DestroyRecorder = Marker;

struct SceneObjectExtensionsTest : ::testing::Test {
    World world;
};

TEST_F(SceneObjectExtensionsTest, DestroyChildrenKeepsTheObjectItself) {
    SceneObject& parent = world.CreateObject("Parent");
    int destroyed = 0;
    for (int i = 0; i < 3; ++i)
        world.CreateObject("Child", &parent.GetTransform()).AddComponent<Marker>().destroyedCount = &destroyed;
    SceneObjectExtensions::DestroyChildren(parent);
    // The checks come after a step, so they hold whether the children go at once or only when the
    // world steps.
    world.Step(0.02f);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(SceneObjectExtensionsTest, GetClosestKeepsTheEarlierOnEqualDistances) {
    auto make = [&](const char* name, glm::vec3 p) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(p);
        return &o.AddComponent<DestroyRecorder>();
    };
    DestroyRecorder* centre = make("Centre", {0, 0, 0});
    DestroyRecorder* far = make("Far", {0, 9, 0});
    // Left and Right are both 2 from Centre while Far is 9 away, so only list order can decide
    // between them; swapping the two below swaps the winner.
    DestroyRecorder* left = make("Left", {-2, 0, 0});
    DestroyRecorder* right = make("Right", {0, 0, 2});
    EXPECT_EQ(SceneObjectExtensions::GetClosest(*centre, std::vector<DestroyRecorder*>{far, left, right}), left);
    EXPECT_EQ(SceneObjectExtensions::GetClosest(*centre, std::vector<DestroyRecorder*>{far, right, left}), right);
    EXPECT_EQ(SceneObjectExtensions::GetClosest(*centre, std::vector<DestroyRecorder*>{}), nullptr);
}

TEST_F(SceneObjectExtensionsTest, GetClosestSkipsReferencesThatNoLongerExist) {
    SceneObject& centre = world.CreateObject("Centre");
    Marker& c = centre.AddComponent<Marker>();
    SceneObject& nearObject = world.CreateObject("Near");
    nearObject.GetTransform().SetPosition({1, 0, 0});
    SceneObject& farObject = world.CreateObject("Far");
    farObject.GetTransform().SetPosition({5, 0, 0});
    std::vector<Ref<Marker>> items{Ref<Marker>(&nearObject.AddComponent<Marker>()),
                                   Ref<Marker>(&farObject.AddComponent<Marker>())};
    // Near, at distance 1, would beat Far at 5 if it still counted. Destroying it at once leaves a
    // dead reference at the front of the list.
    world.DestroyImmediate(nearObject);
    EXPECT_EQ(SceneObjectExtensions::GetClosest(c, items).Get(), farObject.GetComponent<Marker>());
}

}  // namespace
