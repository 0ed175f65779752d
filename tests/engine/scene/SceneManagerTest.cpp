/*
 * Loads a fixture scene through the world's scene manager and checks when a load takes effect and
 * when it is refused. An asynchronous request stays pending until the world is stepped, while the
 * immediate form finishes or throws inside the call. Both work on the same world, so a refused
 * load can be checked against the objects that the earlier one left.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/scene/DataError.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

struct SceneManagerTest : ::testing::Test {
    Testing::ScopedAssetRoot assets{Testing::FixturesDir() / "scene"};
    World world;
    void SetUp() override {
        Testing::NameFixtureLayers();
        world.Scenes().SetSceneList({"scenes/Yard.json"});
    }
};

// Every load takes exactly one frame, on every machine: a recorded run replays the same.
TEST_F(SceneManagerTest, ALoadFinishesAtTheNextFrameAndNeverBefore) {
    for (int load = 0; load < 3; ++load) {
        const auto pending = world.Scenes().LoadSceneAsync("Yard");
        EXPECT_FALSE(pending->IsDone());
        EXPECT_EQ(pending->Progress(), 0.0f) << "nothing is read behind the frame's back";
        world.Step(1.0f / 60.0f);
        EXPECT_TRUE(pending->IsDone());
        EXPECT_EQ(pending->Error(), "");
        EXPECT_EQ(pending->Progress(), 1.0f);
        ASSERT_NE(world.FindByName("Watcher"), nullptr);
    }
}

TEST_F(SceneManagerTest, ASceneWithoutARequiredComponentIsRefusedAndTheOpenOneStays) {
    world.Scenes().LoadSceneNow("Yard");
    // The requirement bears on the next load, not on the scene already open: Yard loaded without
    // complaint above, and the same file is refused now because two of its objects carry a
    // Test.Gun.
    world.Scenes().SetRequiredComponents({"Test.Gun"});
    try {
        world.Scenes().LoadSceneNow("Yard");
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "file scenes/Yard.json: a level needs one Test.Gun, and it has 2 (on Left and Watcher)");
    }
    EXPECT_NE(world.FindByName("Watcher"), nullptr) << "the scene that was open is still there";
    world.Scenes().SetRequiredComponents({"Test.Cannon"});
    EXPECT_THROW(world.Scenes().LoadSceneNow("Yard"), DataError);
}

}  // namespace
