/*
 * Drives agents over a walled 60 x 60 m field in simulated frames and checks how they walk, stop,
 * wait and recover. The fixture builds the mesh first and the crowd after it, and a test then
 * places its agents, gives them destinations and steps until a condition holds or time runs out. A
 * walk counts as over only when the agent has no path and none is pending, since a new destination
 * is pending before its path exists. One test does without the fixture, because it needs a crowd
 * that is older than its mesh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "NavTestLevel.h"

using namespace Engine;
using namespace NavTest;

namespace {

// The wall covers x from -20 to 20 and z from -1 to 1, so the straight 20 m line between these two
// points is blocked and a walk has to go round an end.
const glm::vec3 SOUTH{0, 0, -10};
const glm::vec3 NORTH{0, 0, 10};

// Members are destroyed in reverse order, so the crowd goes before the surface it refers to.
// Agents are locals of the test bodies and go before both.
struct WalledField : ::testing::Test {
    NavigationSurface surface;
    std::unique_ptr<Crowd> crowd;

    void SetUp() override {
        AddField(surface);
        surface.Source().AddObstacle(Wall(1));
        // The yard takes ids 10 to 13, clear of the wall's id 1, so that a test can remove the
        // wall alone.
        AddYard(surface.Source(), 10);
        ASSERT_TRUE(surface.BuildNow()) << surface.LastError();
        crowd = std::make_unique<Crowd>(surface);
    }

    // What a unit checks before it decides its agent has stopped.
    static bool NotMoving(const NavAgent& agent, float stoppingDistance) {
        // The destination is dereferenced without a check, so call this only for an agent that
        // still has one. Arriving or giving up keeps it, while Warp drops it. The velocity has to
        // be exactly zero, not just small.
        return !agent.PathPending() && !agent.HasPath() && agent.Velocity() == glm::vec3{0.0f} &&
               Flat(agent.Position(), *agent.Destination()) <= stoppingDistance;
    }

    // Returns the number of frames taken, at least 1, or -1 if the time ran out first, which is
    // why callers assert a result above 0. The surface is polled before each crowd update, so a
    // finished background update can be swapped in along the way.
    template <class Done>
    int Step(float seconds, Done done) {
        return StepUntil(surface, *crowd, seconds, done);
    }
    void Step(float seconds) {
        StepUntil(surface, *crowd, seconds, [] { return false; });
    }
};

}  // namespace

TEST_F(WalledField, WalksAroundABuildingAndStopsWithinItsStoppingDistance) {
    // Each round's agent ends with the loop body, so the next one starts from the same spot
    // without a neighbour in its way.
    for (const float stoppingDistance : {0.0f, 1.5f, 4.0f}) {
        NavAgentParams params;
        params.stoppingDistance = stoppingDistance;
        NavAgent agent(*crowd, SOUTH, params);
        ASSERT_TRUE(agent.IsOnNavMesh());
        ASSERT_TRUE(agent.SetDestination(NORTH));
        // No frame has run yet: the request is only queued here, and the path comes with a later
        // crowd update.
        EXPECT_TRUE(agent.PathPending());
        EXPECT_FALSE(agent.IsPathPartial());

        float fastest = 0.0f;
        bool enteredWall = false;
        // The predicate runs after each frame, so it also samples the top speed and any step into
        // the wall on the way, not just the end state.
        const int frames = Step(40.0f, [&] {
            fastest = std::max(fastest, glm::length(agent.Velocity()));
            enteredWall = enteredWall || InsideBox(agent.Position(), Wall(1));
            return !agent.HasPath() && !agent.PathPending();
        });
        ASSERT_GT(frames, 0) << "never arrived, stopping distance " << stoppingDistance;
        // 45.6 m around the wall at 3.5 m/s is at least 13 s.
        EXPECT_GT(frames * FRAME, 12.0f);
        EXPECT_FALSE(enteredWall);
        EXPECT_LE(fastest, params.speed + 1e-3f);
        // With a stopping distance of 0 the agent may rest up to 0.1 m off the goal. With 1.5 it
        // must stand within 1.5 m, and by the check below more than 1.0 m away.
        const float tolerance = stoppingDistance > 0.0f ? 0.0f : 0.1f;
        EXPECT_TRUE(NotMoving(agent, stoppingDistance + tolerance)) << "stopping distance " << stoppingDistance;
        if (stoppingDistance > 0.0f) {
            EXPECT_GT(Flat(agent.Position(), NORTH), stoppingDistance - 0.5f);  // it did not run on to the goal
        }

        // One more second shows that the agent has really settled and does not creep or get pushed
        // about after arriving.
        const glm::vec3 rest = agent.Position();
        Step(1.0f);
        EXPECT_LT(glm::distance(agent.Position(), rest), 1e-3f);
    }
}

// The yard's outer faces are 6.5 m from its centre and its corners about 9.2 m, so an agent that
// stops against the outside rests between 6 and 10 m from the centre.
TEST_F(WalledField, DestinationInsideAClosedYardGivesAPartialPathAndAStopAtItsWall) {
    NavAgent agent(*crowd, SOUTH);
    const glm::vec3 yard{15, 0, 15};
    const NavPath path = agent.CalculatePath(yard);
    EXPECT_TRUE(path.IsPartial());

    ASSERT_TRUE(agent.SetDestination(yard));
    ASSERT_GT(Step(60.0f, [&] { return !agent.HasPath() && !agent.PathPending(); }), 0);
    // The path is gone and the velocity may be zero, yet the distance test fails, so a unit can
    // tell this stop from an arrival.
    EXPECT_FALSE(NotMoving(agent, 1.0f));  // it stands outside, far from where it was sent
    EXPECT_GT(Flat(agent.Position(), yard), 6.0f);
    EXPECT_LT(Flat(agent.Position(), yard), 10.0f);  // against the yard's outer walls

    ASSERT_TRUE(agent.SetDestination(yard));
    Step(0.5f);
    EXPECT_TRUE(agent.IsPathPartial());
    // This point lies beyond the yard, whose far side ends at z = 21.5, so it can be reached and
    // the partial mark of the earlier path must not linger.
    ASSERT_TRUE(agent.SetDestination({15, 0, 25}));
    Step(0.5f);
    EXPECT_FALSE(agent.IsPathPartial());
}

TEST_F(WalledField, AgentsKeepWalkingWhileAnUpdateIsPendingAndUseTheGapOnceItIsIn) {
    std::vector<std::unique_ptr<NavAgent>> agents;
    for (int i = 0; i < 10; ++i) {
        agents.push_back(std::make_unique<NavAgent>(*crowd, glm::vec3{-13.0f + 2.0f * i, 0, -12}));
        ASSERT_TRUE(agents.back()->SetDestination({-13.0f + 2.0f * i, 0, 12}));
    }
    Step(1.0f);

    surface.Source().RemoveObstacle(1);
    surface.UpdateAsync();
    // Frames run on (without swapping) while the worker computes; nobody stalls or gets lost.
    std::vector<glm::vec3> before;
    for (auto& a : agents) before.push_back(a->Position());
    // Only the crowd is updated, not the surface. Even if the worker finishes early, nothing swaps
    // its mesh in, so the count of completed updates below stays 0 whatever the thread timing.
    for (int frame = 0; frame < 30; ++frame) crowd->Update(FRAME);
    float walked = 0.0f;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->IsOnNavMesh());
        EXPECT_TRUE(agents[i]->HasPath());
        // Adds up the average distance per agent. At 3.5 m/s, 30 frames give 0.5 s x 3.5 = 1.75 m.
        walked += glm::distance(agents[i]->Position(), before[i]) / agents.size();
    }
    EXPECT_GT(walked, 1.0f);  // of 1.75 m at full speed
    EXPECT_EQ(surface.CompletedUpdateCount(), 0);

    // Swapped in: the agents now cross where the wall stood and arrive far sooner than around it
    // (the way round is 45 m, 13 s).
    surface.FinishUpdates();
    EXPECT_EQ(surface.CompletedUpdateCount(), 1);
    bool crossedTheGap = false;
    const int frames = Step(30.0f, [&] {
        // The obstacle is already removed. Wall(1) only describes the area where it stood, and
        // InsideBox ignores height.
        for (auto& a : agents) crossedTheGap = crossedTheGap || InsideBox(a->Position(), Wall(1));
        for (auto& a : agents)
            if (a->HasPath() || a->PathPending()) return false;
        return true;
    });
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(crossedTheGap);
    EXPECT_LT(frames * FRAME, 10.0f);
    for (auto& a : agents) EXPECT_LT(Flat(a->Position(), *a->Destination()), 1.0f);
}

TEST_F(WalledField, WarpMovesAtOnceAndDropsThePath) {
    NavAgent agent(*crowd, SOUTH);
    ASSERT_TRUE(agent.SetDestination(NORTH));
    Step(0.5f);
    ASSERT_TRUE(agent.HasPath());

    // The target is 3 m up to show that the agent is set down on the mesh and does not keep the
    // height it was given.
    EXPECT_TRUE(agent.Warp({-25, 3, 25}));
    EXPECT_NEAR(Flat(agent.Position(), {-25, 0, 25}), 0.0f, 1e-3f);
    EXPECT_NEAR(agent.Position().y, 0.0f, 0.05f);  // put down on the ground
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.Destination().has_value());
    Step(0.5f);
    EXPECT_NEAR(Flat(agent.Position(), {-25, 0, 25}), 0.0f, 1e-3f);

    // The field ends at 30 m from the origin. A failed warp leaves the agent off the mesh, where
    // it refuses destinations until a later warp puts it back on.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));  // no mesh there
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(NORTH));
    EXPECT_TRUE(agent.Warp(SOUTH));
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(WalledField, DisabledAgentNeitherMovesNorTakesDestinations) {
    NavAgent agent(*crowd, SOUTH);
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    Step(0.5f);
    agent.SetEnabled(false);
    const glm::vec3 held = agent.Position();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.SetDestination({10, 0, -10}));
    // A disabled agent has no place in the crowd, so Warp returns false, but it still records the
    // new position. Enabling it later places it there, not where it was switched off.
    EXPECT_FALSE(agent.Warp({5, 0, -5}));
    EXPECT_EQ(crowd->PlacedAgentCount(), 0);
    Step(2.0f);
    EXPECT_EQ(agent.Position(), glm::vec3(5, 0, -5));  // Warp failed but moved it; it stays put
    EXPECT_EQ(agent.Velocity(), glm::vec3{0.0f});
    EXPECT_NE(agent.Position(), held);

    // Enabled again where it was put, with no path, and walking on request.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(Flat(agent.Position(), {5, 0, -5}), 0.0f, 1e-3f);
    EXPECT_FALSE(agent.HasPath());
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    EXPECT_GT(Step(10.0f, [&] { return !agent.HasPath() && !agent.PathPending(); }), 0);
}

TEST_F(WalledField, StoppedAgentHoldsItsPlaceAndKeepsItsDestination) {
    NavAgent agent(*crowd, SOUTH);
    // The passer starts 3 m behind on the same line z = -10 and is sent beyond the first agent, so
    // it has to get past it. Avoidance may not shove the stopped agent more than 5 cm.
    NavAgent passer(*crowd, SOUTH + glm::vec3{3, 0, 0});
    ASSERT_TRUE(agent.SetDestination({-10, 0, -10}));
    Step(1.0f);
    ASSERT_GT(glm::length(agent.Velocity()), 1.0f);

    agent.SetStopped(true);
    // Checked before another frame runs: stopping clears the velocity at once instead of braking.
    EXPECT_EQ(agent.Velocity(), glm::vec3{0.0f});
    const glm::vec3 held = agent.Position();
    // Another agent walks right past it.
    ASSERT_TRUE(passer.SetDestination(SOUTH + glm::vec3{-14, 0, 0}));
    Step(3.0f);
    EXPECT_LT(Flat(agent.Position(), held), 0.05f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());

    // A new destination while stopped is kept for later.
    ASSERT_TRUE(agent.SetDestination({-10, 0, -5}));
    Step(1.0f);
    EXPECT_LT(Flat(agent.Position(), held), 0.05f);

    agent.SetStopped(false);
    ASSERT_GT(Step(10.0f, [&] { return !agent.HasPath() && !agent.PathPending(); }), 0);
    // The two destinations are 5 m apart, so ending within 0.2 m of this one proves that the later
    // request replaced the first.
    EXPECT_LT(Flat(agent.Position(), {-10, 0, -5}), 0.2f);
}

TEST_F(WalledField, AnAgentHeldInPlaceFarFromItsGoalGivesItUpAfterThreeSeconds) {
    NavAgentParams params;
    params.speed = 0.0f;  // held where it stands, as against an edge it cannot round
    NavAgent agent(*crowd, SOUTH, params);
    ASSERT_TRUE(agent.SetDestination(NORTH));
    const int frames = Step(10.0f, [&] { return !agent.HasPath() && !agent.PathPending(); });
    ASSERT_GT(frames, 0) << "still walking";
    // Three seconds are 180 frames, and the tolerance of 0.1 s allows 6 frames either way.
    EXPECT_NEAR(frames * FRAME, 3.0f, 0.1f);
    EXPECT_EQ(agent.Velocity(), glm::vec3{0.0f});

    // A stopped agent is held on purpose: it keeps its destination however long it waits.
    NavAgent waiting(*crowd, SOUTH + glm::vec3{3, 0, 0});
    ASSERT_TRUE(waiting.SetDestination(NORTH));
    waiting.SetStopped(true);
    // Five seconds is well past the three after which the agent above gave up.
    Step(5.0f);
    EXPECT_TRUE(waiting.HasPath());
}

TEST_F(WalledField, RebuiltMeshKeepsAgentsWalking) {
    NavAgent agent(*crowd, SOUTH);
    ASSERT_TRUE(agent.SetDestination(NORTH));
    Step(2.0f);
    surface.Source().RemoveObstacle(1);
    ASSERT_TRUE(surface.BuildNow());
    // No crowd update has run since the rebuild, so the agent must already stand on the new mesh
    // and still have its path or have a new one pending.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.HasPath() || agent.PathPending());
    EXPECT_GT(Step(30.0f, [&] { return !agent.HasPath() && !agent.PathPending(); }), 0);
    EXPECT_LT(Flat(agent.Position(), NORTH), 0.2f);
}

// Covers both lifetimes: an agent that ends before its crowd leaves the count, and one that
// outlives its crowd must answer false instead of reaching into it.
TEST(NavAgent, AgentAndCrowdMayEndInEitherOrderAndWaitForTheMesh) {
    NavigationSurface surface;
    AddField(surface);
    auto crowd = std::make_unique<Crowd>(surface);
    auto early = std::make_unique<NavAgent>(*crowd, glm::vec3{1, 0, 1});
    EXPECT_FALSE(early->IsOnNavMesh());  // nothing built yet
    ASSERT_TRUE(surface.BuildNow());
    // The mesh exists now, but the waiting agent is placed by this update.
    crowd->Update(FRAME);
    EXPECT_TRUE(early->IsOnNavMesh());

    auto late = std::make_unique<NavAgent>(*crowd, glm::vec3{2, 0, 2});
    // Counted without another update: once the crowd is bound to a mesh, an agent is placed as it
    // is constructed.
    EXPECT_EQ(crowd->PlacedAgentCount(), 2);
    early.reset();
    EXPECT_EQ(crowd->AgentCount(), 1);
    crowd.reset();
    EXPECT_FALSE(late->IsOnNavMesh());
    EXPECT_FALSE(late->SetDestination({3, 0, 3}));
}
