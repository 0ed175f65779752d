/*
 * Checks the ring that marks an object's range, which appears only while a world's debug view is
 * on. Each test makes a turret from a template, switches or leaves the view, and steps the world,
 * since the ring is brought up to date during a step. The ring is then read back through
 * ShownRing, which gives null whenever none is visible.
 */
#include "game/Utils/RangeChecker.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using Utils::RangeChecker;

namespace {

struct RangeCheckerTest : ::testing::Test {
    Engine::World world;

    // Building from a template sends the fields through the same loading path as a data file. The
    // world owns the result.
    RangeChecker& Make(const nlohmann::json& fields, const glm::vec3& at) {
        const nlohmann::json root = {{"name", "Turret"},
                                     {"components", {{{"type", "Utils.RangeChecker"}, {"fields", fields}}}}};
        return *Engine::Instantiate(Engine::Template{"templates/test/Turret.json", root}, at)
                    .GetComponent<RangeChecker>();
    }

    static void ExpectRingAround(const Engine::LineRenderer& ring, const glm::vec3& centre, float radius) {
        // One point more than there are segments, because the last repeats the first to close the
        // loop.
        ASSERT_EQ(ring.PositionCount(), RangeChecker::RingSegments + 1);
        EXPECT_EQ(ring.points.front(), ring.points.back()) << "closed";
        for (const glm::vec3& p : ring.points) {
            EXPECT_NEAR(p.y, centre.y, 1e-5f);
            // The ring lies flat, so the radius is measured in x and z only, and the height is
            // compared separately above.
            EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(centre.x, centre.z)), radius, 1e-4f);
        }
    }
};

TEST_F(RangeCheckerTest, DrawsNothingWhileTheGameIsPlayed) {
    RangeChecker& checker = Make({{"range", 7.5}}, {1, 0, 2});
    Testing::StepFrames(world, 5);
    EXPECT_EQ(checker.ShownRing(), nullptr);
    EXPECT_TRUE(world.FindObjectsOfType<Engine::LineRenderer>(true).empty()) << "not even a hidden one";
}

TEST_F(RangeCheckerTest, TheDebugViewShowsARingOfTheRangeThatFollowsTheObject) {
    RangeChecker& checker = Make({{"range", 7.5}}, {1, 0.5f, 2});
    // Switched on after the checker exists, which shows that the view is looked up during the step
    // and not just at creation.
    RangeChecker::SetDebugView(world, true);
    world.Step(1.0f / 60);
    const Engine::LineRenderer* ring = checker.ShownRing();
    ASSERT_NE(ring, nullptr);
    ExpectRingAround(*ring, {1, 0.5f, 2}, 7.5f);
    EXPECT_EQ(ring->color, glm::vec4(0.51f, 0.12f, 1.0f, 1.0f)) << "the default colour";

    checker.GetTransform().SetPosition({-4, 0, 3});
    world.Step(1.0f / 60);
    ExpectRingAround(*checker.ShownRing(), {-4, 0, 3}, 7.5f);

    RangeChecker::SetDebugView(world, false);
    world.Step(1.0f / 60);
    EXPECT_EQ(checker.ShownRing(), nullptr);
    // The pointer from the first step is still valid: hiding the ring disables its renderer and
    // does not destroy it.
    EXPECT_FALSE(ring->Enabled()) << "the renderer skips it";
}

TEST_F(RangeCheckerTest, TakesItsColourFromTheFileAndHidesWithItsObject) {
    RangeChecker::SetDebugView(world, true);
    RangeChecker& checker = Make({{"range", 3}, {"color", {0.2, 0.4, 0.6, 1}}}, {0, 0, 0});
    // A range of zero would shrink the ring to a point, so none is shown even with the view on.
    RangeChecker& empty = Make({{"range", 0}}, {5, 0, 0});
    world.Step(1.0f / 60);
    ASSERT_NE(checker.ShownRing(), nullptr);
    EXPECT_EQ(checker.ShownRing()->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(empty.ShownRing(), nullptr) << "no reach, no ring";

    checker.Object().SetActive(false);
    world.Step(1.0f / 60);
    EXPECT_EQ(checker.ShownRing(), nullptr);
}

}  // namespace
