#include <gtest/gtest.h>

#include "NavTestLevel.h"

using namespace Engine;

// A crowd made before its mesh binds to the mesh when an agent is first placed; that binding
// places every enabled agent, the new one included, which must still get only one slot.
TEST(Crowd, AnAgentEnabledBeforeTheCrowdHasBoundToTheMeshTakesOneSlot) {
    NavigationSurface surface;
    NavTest::AddField(surface);
    Crowd crowd(surface);
    ASSERT_TRUE(surface.BuildNow());

    NavAgent agent(crowd, {0, 0, 0});
    EXPECT_EQ(crowd.PlacedAgentCount(), 1);
    ASSERT_TRUE(agent.SetDestination({0, 0, 10}));
    NavTest::StepUntil(surface, crowd, 1.0f, [] { return false; });
    EXPECT_GT(agent.Position().z, 2.0f) << "held back by a ghost of itself";
}
