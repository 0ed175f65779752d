/*
 * Checks how a level's objects become a navigation mesh: which object gives the ground, which
 * colliders block, and when a background update takes effect. Tests change scene objects, build or
 * update through the component, and then ask the resulting surface for nearest points, obstacles
 * and path lengths. Path length serves as the probe, since a straight walk across the wall's place
 * is 20 m and one around its end more than 40 m.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <gtest/gtest.h>

#include <functional>

#include "NavSceneFixture.h"
#include "engine/platform/Log.h"

using namespace Engine;
using namespace NavScene;

namespace {

using NavMeshSurfaceTest = LevelFixture;

TEST_F(NavMeshSurfaceTest, GroundIsTheMainPlaneScaledOrTheTopOfItsBoxCollider) {
    ASSERT_TRUE(navSurface->BuildNavMesh());
    EXPECT_TRUE(Mesh().NearestPoint({29, 0, -29}, 0.5f)) << "a 60 x 60 m field from scale (60, 1, 60)";
    EXPECT_FALSE(Mesh().NearestPoint({32, 0, 0}, 0.5f));

    // A 20 x 20 m box whose top is at y = 3, turned by 45 degrees.
    auto& box = ground->AddComponent<BoxCollider>();
    // Once the ground has a box collider, the box and not the scaled plane sets the walkable area.
    // The scale goes back to 1 so that it does not enlarge the box, and the top is at 2.5 + 0.5 =
    // 3.
    box.size = {20, 1, 20};
    ground->GetTransform().SetLocalScale({1, 1, 1});
    ground->GetTransform().SetPosition({0, 2.5f, 0});
    ground->GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3{0, 1, 0}));
    ASSERT_TRUE(navSurface->BuildNavMesh());
    // The turned square reaches 10 x 1.41 = 14.1 m along the axes, so (0, 13) is on it, though the
    // unturned one ends at 10. The corner (10, 10) is 14.1 m out on a diagonal, where the turned
    // square ends at 10 m.
    const auto top = Mesh().NearestPoint({0, 3, 13}, 0.5f);  // inside the turned square only
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 3.0f, 0.25f);
    EXPECT_FALSE(Mesh().NearestPoint({10, 3, 10}, 0.5f)) << "a corner of the unturned square";
}

TEST_F(NavMeshSurfaceTest, OnlyStandingSolidBoxesOnTheObstacleLayersBlock) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&, BoxCollider&)> change;
        bool blocks;
    };
    const std::vector<Case> cases{
        {"a building", [](SceneObject&, BoxCollider&) {}, true},
        {"another layer", [](SceneObject& o, BoxCollider&) { o.SetLayer(OtherLayer); }, false},
        {"a trigger", [](SceneObject&, BoxCollider& c) { c.SetTrigger(true); }, false},
        {"an inactive object", [](SceneObject& o, BoxCollider&) { o.SetActive(false); }, false},
        {"a disabled collider", [](SceneObject&, BoxCollider& c) { c.SetEnabled(false); }, false},
        {"an object being destroyed", [this](SceneObject& o, BoxCollider&) { world.Destroy(o); }, false},
        {"a fallen building",
         [this](SceneObject& o, BoxCollider&) {
             navSurface->SetStandingPredicate([&o](SceneObject& asked) { return &asked != &o; });
         },
         false},
    };
    for (const Case& c : cases) {
        SceneObject& wall = Wall();
        wall.GetTransform().SetLocalScale({1, 1, 2});
        // The change comes before the build, which reads the state of the objects at that moment.
        // An object marked for destruction still exists then and must be left out all the same.
        c.change(wall, *wall.GetComponent<BoxCollider>());
        ASSERT_TRUE(navSurface->BuildNavMesh());
        const auto& obstacles = Mesh().Source().Obstacles();
        ASSERT_EQ(obstacles.size(), c.blocks ? 1u : 0u) << c.name;
        const float around = PathLength({0, 0, -10}, {0, 0, 10});
        EXPECT_EQ(around > 30.0f, c.blocks) << c.name << ": path of " << around << " m";
        if (c.blocks) {
            EXPECT_EQ(obstacles[0].center, glm::vec3(0, 2, 0));
            // The collider is 40 x 4 x 2 and the object's z scale is 2, so the half extents are
            // 20, 2 and 1 x 2 = 2.
            EXPECT_EQ(obstacles[0].halfExtents, glm::vec3(20, 2, 2)) << "scaled by its object";
        }
        world.DestroyImmediate(wall);
        // The predicate of the last case refers to the wall just destroyed, so it is taken off
        // before anything else can build with it.
        navSurface->SetStandingPredicate(nullptr);
    }
}

TEST_F(NavMeshSurfaceTest, ABackgroundUpdateWithoutAFallenBuildingOpensAPathThroughItsPlace) {
    SceneObject& wall = Wall();
    Building("Tower", {15, 0, 15}, {4, 6, 4});
    ASSERT_TRUE(navSurface->BuildNavMesh());
    EXPECT_GT(PathLength({0, 0, -10}, {0, 0, 10}), 40.0f);

    bool fallen = false;
    // Captures `fallen` by reference, so the answer changes when the flag does and the next
    // gathering of obstacles sees it.
    navSurface->SetStandingPredicate([&](SceneObject& o) { return !(fallen && &o == &wall); });
    fallen = true;
    navSurface->UpdateNavMesh();
    EXPECT_GT(PathLength({0, 0, -10}, {0, 0, 10}), 40.0f) << "the old mesh is used until the update is in";
    // The source has already dropped the wall and holds only the tower, while paths still come
    // from the old mesh. Between the request and the swap the two disagree.
    EXPECT_EQ(Mesh().Source().Obstacles().size(), 1u);

    ASSERT_TRUE(WaitForUpdateReady());
    // The worker has finished, but no frame has run, so nothing is swapped in yet.
    EXPECT_EQ(Mesh().CompletedUpdateCount(), 0);
    world.Step(FRAME);
    EXPECT_EQ(Mesh().CompletedUpdateCount(), 1) << "the next frame swaps the finished update in";
    EXPECT_NEAR(PathLength({0, 0, -10}, {0, 0, 10}), 20.0f, 0.5f);
    // The straight line is 10 m and runs through the tower; even hugging its corners takes about
    // 11.2 m.
    EXPECT_GT(PathLength({15, 0, 10}, {15, 0, 20}), 10.5f) << "the tower still stands";
}

TEST_F(NavMeshSurfaceTest, ALevelWithoutGroundIsReportedAndBuildsNothing) {
    world.DestroyImmediate(*ground);
    // The capture has to exist before the calls whose message it should catch. `ground` points to
    // a destroyed object from here on.
    Log::Capture log;
    EXPECT_FALSE(navSurface->BuildNavMesh());
    navSurface->UpdateNavMesh();
    EXPECT_FALSE(Mesh().IsBuilt());
    EXPECT_TRUE(log.Contains("no ground tagged \"MainPlane\""));
}

}  // namespace
