/*
 * Checks that a marked root object survives a scene unload together with its children, and that
 * marking a child logs a warning and does not save it.
 */
#include "game/Utils/DontDestroy.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

TEST(DontDestroy, KeepsItsRootAndChildrenAcrossSceneUnloads) {
    World world;
    SceneObject& kept = world.CreateObject("Kept");
    world.CreateObject("Child", &kept.GetTransform());
    kept.AddComponent<Utils::DontDestroy>();
    world.CreateObject("Level");
    // No object belongs to scene 99, so this removes whatever is not marked to be kept.
    world.UnloadAllScenesExcept(99);
    EXPECT_NE(world.FindByName("Kept"), nullptr);
    EXPECT_NE(world.FindByName("Child"), nullptr);
    EXPECT_EQ(world.FindByName("Level"), nullptr);
}

TEST(DontDestroy, WarnsThatAChildCannotSurviveAlone) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child", &root.GetTransform());
    // The capture must be open before the component is added, since adding it triggers the
    // warning.
    Log::Capture log;
    child.AddComponent<Utils::DontDestroy>();
    EXPECT_TRUE(log.Contains("not a root object"));
    world.UnloadAllScenesExcept(99);
    EXPECT_EQ(world.FindByName("Child"), nullptr);
}

}  // namespace
