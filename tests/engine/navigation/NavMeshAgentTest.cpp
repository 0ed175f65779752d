/*
 * Checks the scene component that lets a navigation agent move its object, by stepping a whole
 * world frame by frame. Each test builds the mesh from the level, adds a unit and compares the
 * object's transform with what the agent reports. Control runs both ways: the walking agent drives
 * the transform, while code that moves the object carries the agent along. The world owns the
 * units, so a test that loops destroys its unit before the next round.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include "NavSceneFixture.h"
#include "engine/navigation/NavAgent.h"

using namespace Engine;
using namespace NavScene;

namespace {

const glm::vec3 SOUTH{0, 0, -10};
const glm::vec3 NORTH{0, 0, 10};

struct NavMeshAgentTest : LevelFixture {
    // The object is moved before the component is added, so the agent starts at `at` and not at
    // the origin. The world keeps ownership, and the reference is good until the object is
    // destroyed.
    NavMeshAgent& Walker(glm::vec3 at, float stoppingDistance = 0.0f) {
        SceneObject& unit = world.CreateObject("Unit");
        unit.GetTransform().SetPosition(at);
        auto& agent = unit.AddComponent<NavMeshAgent>();
        agent.SetStoppingDistance(stoppingDistance);
        return agent;
    }

    // Compares headings on the ground only, so height is dropped from both copies. (0, 0, 1) and
    // (1, 0, 0) have a dot product of 0 and give 90 degrees. Neither vector may be zero once
    // flattened, as it could not be normalized.
    static float AngleBetween(glm::vec3 a, glm::vec3 b) {
        a.y = b.y = 0.0f;
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // the clamp prevents that.
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
    }
};

TEST_F(NavMeshAgentTest, WalksItsObjectAroundABuildingAndStopsWithinItsStoppingDistance) {
    // Obstacles are read when the mesh is built, so the wall has to be there first.
    Wall();
    ASSERT_TRUE(navSurface->BuildNavMesh());
    for (const float stoppingDistance : {0.0f, 2.0f}) {
        NavMeshAgent& agent = Walker(SOUTH, stoppingDistance);
        Transform& body = agent.GetTransform();
        ASSERT_TRUE(agent.IsOnNavMesh());
        ASSERT_TRUE(agent.SetDestination(NORTH));

        bool followed = true, enteredWall = false, facedAhead = false;
        const int frames = StepUntil(40.0f, [&] {
            // Checked on every frame, so a transform that lags behind its agent even once fails
            // the test.
            followed = followed && glm::distance(body.Position(), agent.Position()) < 1e-4f;
            const glm::vec3 p = body.Position();
            enteredWall = enteredWall || (std::abs(p.x) < 20.0f && std::abs(p.z) < 1.0f);
            // Heading is compared only at walking speed: a velocity near zero has no useful
            // direction, and a zero one would break the angle. One frame facing ahead is enough,
            // because the body needs time to turn.
            if (glm::length(agent.Velocity()) > 3.0f)
                facedAhead = facedAhead || AngleBetween(body.Forward(), agent.Velocity()) < 10.0f;
            return !agent.HasPath() && !agent.PathPending();
        });
        ASSERT_GT(frames, 0) << "never arrived, stopping distance " << stoppingDistance;
        EXPECT_GT(frames * FRAME, 12.0f) << "went through the wall";
        EXPECT_TRUE(followed);
        EXPECT_FALSE(enteredWall);
        EXPECT_TRUE(facedAhead);
        EXPECT_LE(Flat(body.Position(), NORTH), stoppingDistance + 0.1f);
        // With a stopping distance of 2 the object rests between 1.5 and 2.1 m from the goal. With
        // 0 this lower bound is negative and holds by itself.
        EXPECT_GT(Flat(body.Position(), NORTH), stoppingDistance - 0.5f);
        EXPECT_EQ(agent.Velocity(), glm::vec3{0.0f});

        const glm::vec3 rest = body.Position();
        StepUntil(1.0f, [] { return false; });
        EXPECT_LT(glm::distance(body.Position(), rest), 1e-3f);
        // Clears the start point for the next round. `agent` and `body` refer into this object and
        // must not be used after this.
        world.DestroyImmediate(agent.Object());
    }
}

TEST_F(NavMeshAgentTest, TurnsTowardWhereItWalksAtItsAngularSpeedWhenAskedTo) {
    ASSERT_TRUE(navSurface->BuildNavMesh());
    for (const bool updateRotation : {true, false}) {
        NavMeshAgent& agent = Walker({-10, 0, 0});
        agent.SetUpdateRotation(updateRotation);
        // At 90 degrees a second the quarter turn takes one second: at most 45 degrees after the
        // first half second, and finished by the end of the two seconds stepped here.
        agent.SetAngularSpeed(90.0f);
        ASSERT_TRUE(agent.SetDestination({20, 0, 0}));  // due east: a quarter turn from +z
        const Transform& body = agent.GetTransform();

        StepUntil(0.5f, [] { return false; });
        const float turnedEarly = AngleBetween(body.Forward(), {0, 0, 1});
        StepUntil(1.5f, [] { return false; });
        if (updateRotation) {
            EXPECT_LE(turnedEarly, 45.0f + 1.0f) << "turned faster than 90 degrees a second";
            EXPECT_GT(turnedEarly, 20.0f);
            EXPECT_LT(AngleBetween(body.Forward(), {1, 0, 0}), 2.0f);
        } else {
            // glm::quat takes w first, so this is the identity. Exact equality shows that the
            // rotation was never written.
            EXPECT_EQ(body.Rotation(), glm::quat(1, 0, 0, 0));
        }
        EXPECT_GT(body.Position().x, -8.0f);  // it walked either way
        world.DestroyImmediate(agent.Object());
    }
}

TEST_F(NavMeshAgentTest, DisablingTakesTheAgentOffTheMeshAndReenablingPutsItWhereTheObjectIs) {
    NavMeshAgent& agent = Walker(SOUTH);
    EXPECT_FALSE(agent.IsOnNavMesh()) << "no mesh yet";
    ASSERT_TRUE(navSurface->BuildNavMesh());
    // No frame has run in between: building the mesh is enough to place an agent that was waiting
    // for it.
    EXPECT_TRUE(agent.IsOnNavMesh()) << "placed once the mesh is there";
    ASSERT_TRUE(agent.SetDestination(NORTH));
    StepUntil(0.5f, [] { return false; });

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.SetDestination(NORTH));
    const glm::vec3 leftAt = agent.GetTransform().Position();
    StepUntil(0.5f, [] { return false; });
    EXPECT_EQ(agent.GetTransform().Position(), leftAt);

    // The object is moved while its agent is off the mesh, so enabling has to read the transform
    // afresh and not return to the place it left.
    agent.GetTransform().SetPosition({15, 0, 5});
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(Flat(agent.Position(), {15, 0, 5}), 1e-3f);
    EXPECT_FALSE(agent.HasPath()) << "the old walk was dropped";
}

TEST_F(NavMeshAgentTest, AnObjectMovedByCodeTakesItsAgentAlongAndAPausedGameHoldsIt) {
    ASSERT_TRUE(navSurface->BuildNavMesh());
    NavMeshAgent& agent = Walker({-20, 0, -20});
    ASSERT_TRUE(agent.SetDestination({20, 0, -20}));
    StepUntil(0.5f, [] { return false; });

    agent.GetTransform().SetPosition({-20, 0, 20});
    // The component notices the move in the next frame. The 0.2 m leaves room for the walking done
    // in that same frame.
    world.Step(FRAME);
    EXPECT_LT(Flat(agent.Position(), {-20, 0, 20}), 0.2f);
    EXPECT_TRUE(agent.HasPath() || agent.PathPending()) << "it keeps its destination";

    world.GetTime().timeScale = 0.0f;
    const glm::vec3 held = agent.GetTransform().Position();
    // Frames still run with a time scale of 0, but they must not move the object at all, hence the
    // exact comparison.
    StepUntil(1.0f, [] { return false; });
    EXPECT_EQ(agent.GetTransform().Position(), held);

    world.GetTime().timeScale = 1.0f;
    // The destination given before the move and the pause is still the one reached, without a new
    // request.
    const int frames = StepUntil(30.0f, [&] { return !agent.HasPath() && !agent.PathPending(); });
    ASSERT_GT(frames, 0);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {20, 0, -20}), 0.2f);
}

TEST_F(NavMeshAgentTest, WarpMovesAgentAndObjectAtOnceAndCalculatePathTellsAPartialPath) {
    // A closed yard: its inside is off the mesh.
    Building("North", {15, 0, 21}, {13, 4, 1});
    Building("South", {15, 0, 9}, {13, 4, 1});
    Building("West", {9, 0, 15}, {1, 4, 13});
    Building("East", {21, 0, 15}, {1, 4, 13});
    ASSERT_TRUE(navSurface->BuildNavMesh());
    NavMeshAgent& agent = Walker(SOUTH);

    NavPath path;
    EXPECT_TRUE(agent.CalculatePath(NORTH, path));
    EXPECT_FALSE(path.IsPartial());
    // A partial path also returns true, so a caller who needs to arrive must ask IsPartial as
    // well.
    EXPECT_TRUE(agent.CalculatePath({15, 0, 15}, path));
    EXPECT_TRUE(path.IsPartial());

    ASSERT_TRUE(agent.Warp({-15, 0, 15}));
    // Checked before any frame runs: Warp itself moves the object.
    EXPECT_LT(Flat(agent.GetTransform().Position(), {-15, 0, 15}), 1e-3f);
    EXPECT_FALSE(agent.Warp({100, 0, 100})) << "no mesh there";

    agent.SetEnabled(false);
    // `path` still holds the earlier result, and a failed call has to leave it invalid so that the
    // old path cannot be taken for a new one.
    EXPECT_FALSE(agent.CalculatePath(NORTH, path));
    EXPECT_FALSE(path.IsValid());
}

}  // namespace
