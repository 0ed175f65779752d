/*
 * Checks coroutines that are started on a component and resumed by the world's step. The sample
 * routines record a frame number or a step number as they run, which lets a test tell in which
 * step a routine resumed, or that it never did after its owner or handle stopped it.
 */
#include "engine/time/Routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class Owner : public Component {};

// The vector is held by reference across the wait, so it must still exist when the routine
// resumes.
Routine WaitThenMark(float seconds, std::vector<std::uint64_t>& frames) {
    co_await WaitForSeconds(seconds);
    frames.push_back(World::Current().GetTime().frameCount);
}

Routine Inner(std::vector<int>& steps) {
    steps.push_back(2);
    co_await NextFrame();
    steps.push_back(3);
}

Routine Outer(std::vector<int>& steps) {
    steps.push_back(1);
    co_await Inner(steps);
    steps.push_back(4);
}

TEST(RoutineScheduler, ZeroDelayResumesOnALaterFrame) {
    World world;
    Owner& owner = world.CreateObject().AddComponent<Owner>();
    std::vector<std::uint64_t> frames;
    owner.StartRoutine(WaitThenMark(0.0f, frames));
    // Starting runs the body up to its first wait, and even a wait of zero seconds suspends it
    // there.
    EXPECT_TRUE(frames.empty());
    world.Step(0.1f);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1}));
}

TEST(RoutineScheduler, WaitFollowsTheTimeScale) {
    World world;
    Owner& owner = world.CreateObject().AddComponent<Owner>();
    std::vector<std::uint64_t> frames;
    world.GetTime().timeScale = 0.5f;
    owner.StartRoutine(WaitThenMark(1.0f, frames));
    Testing::StepFrames(world, 19, 0.1f);  // 0.95 s of game time
    EXPECT_TRUE(frames.empty());
    // The twentieth step brings game time to 20 × 0.1 × 0.5 = 1.0 s, which ends the wait.
    world.Step(0.1f);
    EXPECT_EQ(frames.size(), 1u);
}

TEST(RoutineScheduler, NestedRoutineRunsToItsEndInsideTheCaller) {
    World world;
    Owner& owner = world.CreateObject().AddComponent<Owner>();
    std::vector<int> steps;
    RoutineHandle handle = owner.StartRoutine(Outer(steps));
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(handle.IsRunning());
    world.Step(0.1f);
    // A single step is enough: when Inner ends, Outer goes on in the same frame, so 3 and 4 arrive
    // together.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST(RoutineScheduler, StopsWhenTheOwnerIsDestroyedOrDeactivated) {
    World world;
    SceneObject& a = world.CreateObject();
    SceneObject& b = world.CreateObject();
    std::vector<std::uint64_t> frames;
    a.AddComponent<Owner>().StartRoutine(WaitThenMark(0.5f, frames));
    b.AddComponent<Owner>().StartRoutine(WaitThenMark(0.5f, frames));
    world.Destroy(a);
    b.SetActive(false);
    Testing::StepFrames(world, 10, 0.1f);
    b.SetActive(true);
    // Another full second, twice the wait, shows that reactivating the object does not revive its
    // routine.
    Testing::StepFrames(world, 10, 0.1f);
    EXPECT_TRUE(frames.empty());
}

TEST(RoutineScheduler, StopByHandle) {
    World world;
    Owner& owner = world.CreateObject().AddComponent<Owner>();
    std::vector<std::uint64_t> frames;
    RoutineHandle handle = owner.StartRoutine(WaitThenMark(0.1f, frames));
    handle.Stop();
    Testing::StepFrames(world, 5, 0.1f);
    EXPECT_TRUE(frames.empty());
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
