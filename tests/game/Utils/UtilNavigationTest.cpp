/*
 * Tests the search for a random point on the navigation mesh, both where it must succeed and where
 * it must give up. The fixture supplies the level and the surface, and each success needs the mesh
 * built first. A failed search returns false and sets the result to zero.
 */
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "game/Utils/Util.h"
#include "tests/engine/navigation/NavSceneFixture.h"

using Utils::Util;

namespace {

struct UtilNavigationTest : NavScene::LevelFixture {
    void SetUp() override {
        LevelFixture::SetUp();
        // A fixed seed repeats the same candidates on each run.
        world.GetRandom().Seed(7);
    }
};

TEST_F(UtilNavigationTest, RandomPointOnNavigationMeshFindsAReachablePointNearTheCentre) {
    Wall();
    ASSERT_TRUE(navSurface->BuildNavMesh());
    // Near the wall: candidates inside it fail, others snap onto the ground next to it.
    for (const glm::vec3 centre : {glm::vec3{5, 0, -10}, glm::vec3{0, 0, -1.8f}, glm::vec3{29.5f, 0, 29.5f}}) {
        for (int i = 0; i < 20; ++i) {
            glm::vec3 result{-1.0f};
            ASSERT_TRUE(Util::RandomPointOnNavigationMesh(centre, 1.0f, result, 20)) << centre.x << " " << centre.z;
            // Twice the range, which leaves room for the snap to the mesh on top of the random
            // offset.
            EXPECT_LE(glm::distance(result, centre), 2.0f);
            EXPECT_NEAR(result.y, 0.0f, 0.25f);
            EXPECT_TRUE(Mesh().NearestPoint(result, 0.01f));
            // From z = -1.8, a range of 1 reaches z = -0.8, which is inside the wall's band.
            EXPECT_FALSE(std::abs(result.x) < 20.0f && std::abs(result.z) < 1.0f) << "inside the wall";
        }
    }
}

TEST_F(UtilNavigationTest, RandomPointOnNavigationMeshFailsWithZeroWhenNoMeshIsInRange) {
    // Starts away from zero, to prove that the failed call wrote the result.
    glm::vec3 result{5.0f};
    EXPECT_FALSE(Util::RandomPointOnNavigationMesh({0, 0, 0}, 1.0f, result, 20)) << "no mesh built yet";
    EXPECT_EQ(result, glm::vec3{0.0f});

    ASSERT_TRUE(navSurface->BuildNavMesh());
    result = glm::vec3{5.0f};
    EXPECT_FALSE(Util::RandomPointOnNavigationMesh({40, 0, 0}, 1.0f, result, 20)) << "off the field";
    EXPECT_EQ(result, glm::vec3{0.0f});
    result = glm::vec3{5.0f};
    EXPECT_FALSE(Util::RandomPointOnNavigationMesh({0, 0, 0}, 1.0f, result, 0)) << "no tries";
    EXPECT_EQ(result, glm::vec3{0.0f});
    // A range of 12 reaches back from x = 40 to x = 28, which is on the field.
    EXPECT_TRUE(Util::RandomPointOnNavigationMesh({40, 0, 0}, 12.0f, result, 20)) << "in reach with a larger range";
}

}  // namespace
