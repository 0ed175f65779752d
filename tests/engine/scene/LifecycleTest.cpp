/*
 * Records the lifecycle hooks of components as text and compares the record with the order the
 * world must keep. Each Recorder writes its label and the hook's name through the global journal,
 * which the fixture points at its own log for the length of a test. World::Step drives the frame:
 * starts first, then updates, then late updates, with requested destruction carried out at the
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Shared by all Recorders; has to point at a log before the first one is added, since the hooks
// write through it.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
    std::function<void()> onCreated;

protected:
    void OnCreated() override {
        Write("created");
        if (onCreated) onCreated();
    }
    void OnEnabled() override { Write("enabled"); }
    void OnDisabled() override { Write("disabled"); }
    void OnStart() override { Write("start"); }
    void OnUpdate() override { Write("update"); }
    void OnLateUpdate() override { Write("late"); }
    void OnDestroyed() override { Write("destroyed"); }

private:
    void Write(const char* what) { journal->push_back(label_ + ":" + what); }
    std::string label_;
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    World world;
};

TEST_F(Lifecycle, RunsEveryStepInOrderAndDestroysAtTheEndOfTheFrame) {
    SceneObject& object = world.CreateObject("unit");
    object.AddComponent<Recorder>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:created", "a:enabled"}));
    world.Step(0.1f);
    world.Destroy(object);
    EXPECT_TRUE(object.LifetimeHandle()->alive) << "destroy waits for the end of the frame";
    // The second step adds just disabled and destroyed: a component waiting for destruction gets
    // no further update.
    world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:created", "a:enabled", "a:start", "a:update", "a:late", "a:disabled",
                                             "a:destroyed"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivation) {
    SceneObject& object = world.CreateObject();
    object.SetActive(false);
    // Added to an inactive object, so even created is held back until the object is first switched
    // on.
    object.AddComponent<Recorder>();
    world.Step(0.1f);
    EXPECT_TRUE(log.empty());
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // created appears once although the object was switched on twice; enabled and disabled follow
    // each switch.
    EXPECT_EQ(log, (std::vector<std::string>{"r:created", "r:enabled", "r:disabled", "r:enabled"}));
}

TEST_F(Lifecycle, ChildrenOfAnInactiveParentWaitAndDieWithIt) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent.GetTransform());
    parent.SetActive(false);
    child.AddComponent<Recorder>("child");
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // A Ref can be asked after the step whether the child is gone; a plain pointer could not.
    Ref<SceneObject> childRef(&child);
    world.Destroy(parent);
    world.Step(0.1f);
    EXPECT_FALSE(childRef.Exists());
    EXPECT_EQ(log.back(), "child:destroyed");
}

TEST_F(Lifecycle, ReferencesReadEmptyOnceTheTargetIsDestroyed) {
    SceneObject& object = world.CreateObject();
    Recorder& recorder = object.AddComponent<Recorder>();
    Ref<Recorder> ref(&recorder);
    Ref<SceneObject> objectRef(&object);
    Ref<Recorder> unset;
    EXPECT_FALSE(unset);
    world.Destroy(recorder);
    world.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(objectRef) << "destroying a component leaves its object";
    world.Destroy(object);
    world.Step(0.1f);
    EXPECT_FALSE(objectRef);
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstUpdateOfALaterComponent) {
    SceneObject& object = world.CreateObject();
    object.AddComponent<Recorder>("a");
    world.Step(0.1f);
    log.clear();
    world.CreateObject().AddComponent<Recorder>("b");
    world.Step(0.1f);
    // b starts before a updates, and both update before either runs late: each phase passes over
    // all components before the next begins.
    EXPECT_EQ(log, (std::vector<std::string>{"b:created", "b:enabled", "b:start", "a:update", "b:update", "a:late",
                                             "b:late"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdates) {
    SceneObject& object = world.CreateObject();
    Recorder& r = object.AddComponent<Recorder>();
    // Switched off before its first step, the component gets no start either.
    r.SetEnabled(false);
    world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"r:created", "r:enabled", "r:disabled"}));
}

TEST_F(Lifecycle, FindsByTypeIncludingInactiveAndByTag) {
    SceneObject& a = world.CreateObject("a");
    a.AddComponent<Recorder>();
    a.SetActive(false);
    SceneObject& b = world.CreateObject("b");
    b.SetTag("MainPlane");
    // The default search skips the component once its object is off; passing true brings it back.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(world.FindWithTag("MainPlane"), &b);
}

}  // namespace
