/*
 * Checks which components a world's step calls, and in what order. Small component classes append
 * a label to a shared journal from their update hooks, and the fixture points that journal at its
 * own log while a test runs, so the log's order is the order of the walk. The tests compare it
 * with the world's update counts after components are added, switched, deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

// The hooks write through this pointer unchecked, so a world may be stepped only between SetUp and
// TearDown.
std::vector<std::string>* journal = nullptr;

class Quiet : public Component {};

class Ticker : public Component {
public:
    explicit Ticker(std::string label = "t") : label(std::move(label)) {}
    std::string label;
    std::function<void()> onUpdate;

protected:
    void OnUpdate() override {
        journal->push_back(label);
        if (onUpdate) onUpdate();
    }
};

// Declares no hook of its own; the override it inherits must still put it in the walk.
class InheritsTheTick : public Ticker {};

class LateOnly : public Component {
protected:
    void OnLateUpdate() override { journal->push_back("late"); }
};

// Overrides its hook privately: it cannot be seen from outside, so it counts as there.
class HiddenTicker : public Component {
    void OnUpdate() override { journal->push_back("hidden"); }
};

class ByName : public Component {
    SIEGEDROP_COMPONENT("Test.ByName")
};
SIEGEDROP_REGISTER_COMPONENT(ByName);

struct WorldUpdates : ::testing::Test {
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    World world;
};

TEST_F(WorldUpdates, WalksOnlyTheComponentsWhoseClassHasTheHook) {
    SceneObject& object = world.CreateObject();
    object.AddComponent<Quiet>();
    object.AddComponent<Ticker>("ticker");
    object.AddComponent<InheritsTheTick>().label = "inherited";
    object.AddComponent<LateOnly>();
    object.AddComponent<HiddenTicker>();
    object.AddComponentDeferred(ComponentRegistry::Create("Test.ByName"));
    world.Step(0.1f);
    // LateOnly was added before HiddenTicker, yet its entry comes last: late updates run after the
    // whole update walk.
    EXPECT_EQ(log, (std::vector<std::string>{"ticker", "inherited", "hidden", "late"}));
    // The three are Ticker, InheritsTheTick and HiddenTicker. Quiet and the component created by
    // registry name add nothing to either count.
    EXPECT_EQ(world.UpdatedComponentCount(), 3u);
    EXPECT_EQ(world.LateUpdatedComponentCount(), 1u);
}

TEST_F(WorldUpdates, ChangesDuringTheWalkTakeEffectFromTheComponentBeingVisited) {
    SceneObject& object = world.CreateObject();
    Ticker& earlier = object.AddComponent<Ticker>("earlier");
    Ticker& switcher = object.AddComponent<Ticker>("switcher");
    Ticker& later = object.AddComponent<Ticker>("later");
    Ticker& doomed = object.AddComponent<Ticker>("doomed");
    world.Step(0.1f);
    earlier.SetEnabled(false);
    later.SetEnabled(false);
    log.clear();

    switcher.onUpdate = [&] {
        earlier.SetEnabled(true);  // already passed this frame
        later.SetEnabled(true);    // still ahead
        doomed.SetEnabled(false);
    };
    world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"switcher", "later"}));
    switcher.onUpdate = nullptr;
    log.clear();
    world.Step(0.1f);
    // The re-enabled component returns to its old place ahead of the switcher instead of joining
    // the end.
    EXPECT_EQ(log, (std::vector<std::string>{"earlier", "switcher", "later"}));
}

TEST_F(WorldUpdates, LeavesTheWalkWhileItsObjectIsInactiveOrWaitsForDestruction) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Ticker>("child");
    world.CreateObject("other").AddComponent<Ticker>("other");
    world.Step(0.1f);
    parent.SetActive(false);
    // The count drops as soon as the parent is deactivated, before another step runs.
    EXPECT_EQ(world.UpdatedComponentCount(), 1u);
    log.clear();
    world.Step(0.1f);
    parent.SetActive(true);
    world.Step(0.1f);
    world.Destroy(child);
    world.Step(0.1f);
    // The first entry is the frame with the parent inactive, the next two the frame after it
    // returned, and the last the frame after the child was destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"other", "child", "other", "other"}));
    EXPECT_EQ(world.UpdatedComponentCount(), 1u);
}

}  // namespace
