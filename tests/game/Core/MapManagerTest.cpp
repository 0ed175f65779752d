/*
 * Checks that MapManager builds the navigation mesh when it is created and removes the obstacle of
 * each building reported destroyed. The tests raise OnBuildingDestroyed by hand, let the mesh
 * updates finish with SettleUpdates and judge the result by path lengths, the update count and the
 * obstacles left. Buildings are placed before the manager, since the mesh is built at its
 * creation.
 */
#include "game/Core/MapManager.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/Core/Damageables/Buildings/BuildingEvents.h"
#include "tests/engine/navigation/NavSceneFixture.h"

using namespace Engine;
using Core::Damageables::Buildings::BuildingEvents;

namespace {

struct MapManagerTest : NavScene::LevelFixture {
    // Only announces the fall: the object and its collider stay in the scene, so a gap can come
    // only from the manager leaving them out.
    void Destroyed(SceneObject& building) { BuildingEvents::Of(world).OnBuildingDestroyed.Raise(building); }

    // Every requested update computed and swapped in, as the frames do it.
    void SettleUpdates() {
        // Several updates may be queued, and a step can leave another one pending, hence the loop.
        // If the wait fails, ASSERT_TRUE leaves this function, so it cannot spin forever.
        while (Mesh().IsUpdatePending()) {
            ASSERT_TRUE(WaitForUpdateReady());
            world.Step(NavScene::FRAME);
        }
    }
};

TEST_F(MapManagerTest, BuildsTheMeshWhenCreatedAndOpensTheGapOfEachFallenBuildingWithOneUpdate) {
    SceneObject& wall = Wall();
    // A tower whose collider sits on a child of the building's object.
    SceneObject& tower = world.CreateObject("Tower");
    SceneObject& towerBody = Building("TowerBody", {15, 0, 15}, {4, 6, 4});
    towerBody.GetTransform().SetParent(&tower.GetTransform());
    world.CreateObject("Map").AddComponent<Core::MapManager>();
    ASSERT_TRUE(Mesh().IsBuilt());
    // The straight line is 20 long; more than 40 means the path goes round the wall.
    EXPECT_GT(PathLength({0, 0, -10}, {0, 0, 10}), 40.0f);

    Destroyed(wall);
    EXPECT_TRUE(Mesh().IsUpdatePending());
    EXPECT_GT(PathLength({0, 0, -10}, {0, 0, 10}), 40.0f) << "the old mesh until the update is in";
    SettleUpdates();
    EXPECT_EQ(Mesh().CompletedUpdateCount(), 1);
    EXPECT_NEAR(PathLength({0, 0, -10}, {0, 0, 10}), 20.0f, 0.5f) << "the sinking wall no longer blocks";

    Destroyed(wall);  // announced twice
    EXPECT_FALSE(Mesh().IsUpdatePending());
    Destroyed(tower);
    SettleUpdates();
    EXPECT_EQ(Mesh().CompletedUpdateCount(), 2);
    // The straight line from z 10 to 20 runs through the tower's place at z 15, so a length of 10
    // shows that the child's collider was left out too.
    EXPECT_NEAR(PathLength({15, 0, 10}, {15, 0, 20}), 10.0f, 0.5f);
    EXPECT_TRUE(Mesh().Source().Obstacles().empty());
}

TEST_F(MapManagerTest, BuildingsFallingInOneFrameGiveOneUpdateEach) {
    std::vector<SceneObject*> towers;
    for (int i = 0; i < 3; ++i) towers.push_back(&Building("Tower", {-20.0f + 20.0f * i, 0, 15}, {4, 6, 4}));
    world.CreateObject("Map").AddComponent<Core::MapManager>();
    // All three are announced before any frame runs; the requests must be neither merged nor lost.
    for (SceneObject* tower : towers) Destroyed(*tower);
    SettleUpdates();
    EXPECT_EQ(Mesh().CompletedUpdateCount(), 3);
    EXPECT_TRUE(Mesh().Source().Obstacles().empty());
}

TEST_F(MapManagerTest, StopsListeningWhenDestroyedAndSurvivesALevelWithoutASurface) {
    SceneObject& wall = Wall();
    SceneObject& map = world.CreateObject("Map");
    map.AddComponent<Core::MapManager>();
    world.DestroyImmediate(map);
    Destroyed(wall);
    EXPECT_FALSE(Mesh().IsUpdatePending());
    ASSERT_TRUE(navSurface->BuildNavMesh());
    EXPECT_EQ(Mesh().Source().Obstacles().size(), 1u) << "no predicate of a destroyed manager is left behind";

    world.DestroyImmediate(navSurface->Object());
    // Capture starts before the manager is created, as that is when it reports the absent surface.
    Log::Capture log;
    world.CreateObject("Map").AddComponent<Core::MapManager>();
    EXPECT_TRUE(log.Contains("no navigation surface"));
    Destroyed(wall);
    EXPECT_FALSE(Mesh().IsUpdatePending());
}

}  // namespace
