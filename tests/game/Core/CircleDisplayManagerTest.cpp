/*
 * Holds a finger in the battle level and follows the circle that marks the blocked area, by its
 * active flag and the alpha of its colour. The circle is shown while the touch lasts, fades after
 * the release and is not shown once the enemy base is destroyed.
 */
#include "game/Core/CircleDisplayManager.h"

#include <gtest/gtest.h>

#include "tests/game/Core/UnitSpawnerTestWorld.h"

namespace {

struct CircleDisplayManagerTest : SpawnTesting::BattleTest {
    Engine::SceneObject& Circle() {
        // The circle is looked up by name among the root objects on each call, and a level without
        // it ends the test with an exception instead of a null reference.
        for (Engine::SceneObject* root : world.RootObjects()) {
            if (root->Name() == "BlockCircle") return *root;
        }
        throw std::logic_error("the level has no block circle");
    }
    float Alpha() { return Circle().GetComponent<Engine::MeshRenderer>()->color.w; }
};

TEST_F(CircleDisplayManagerTest, AFingerInsideKeepsTheCircleShownAndItFadesOverOneAndAHalfSecondsAfter) {
    EXPECT_FALSE(Circle().ActiveSelf()) << "hidden until a touch falls inside";
    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(10));
    Press(glm::vec3{0, 0, 35});
    Step();
    EXPECT_FALSE(Circle().ActiveSelf()) << "the touch's first frame is no press";
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_TRUE(Circle().ActiveSelf());
        ASSERT_GT(Alpha(), 0.72f) << "frame " << frame;
        ASSERT_LE(Alpha(), 0.75f);
    }
    const glm::vec4 colour = Circle().GetComponent<Engine::MeshRenderer>()->color;
    EXPECT_EQ(glm::vec3(colour), glm::vec3(1.0f, 0.2f, 0.1f)) << "its own colour, only the alpha changes";

    Release();
    // Half of the fade has passed here. The further 0.8 s makes 1.55 s, just beyond its end.
    Testing::StepSeconds(world, 0.75f, SpawnTesting::FRAME);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 0.4f);
    EXPECT_TRUE(circle->IsFading());
    Testing::StepSeconds(world, 0.8f, SpawnTesting::FRAME);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(circle->IsFading());
    EXPECT_TRUE(Circle().ActiveSelf()) << "left shown, fully transparent";
}

TEST_F(CircleDisplayManagerTest, NothingFlashesOnceTheBaseHasFallen) {
    base->TakeDamage(base->CurrentHealth());
    ASSERT_TRUE(enemies->IsBaseDestroyed());
    // The event is raised directly, so no touch or chosen unit is needed to ask for the circle.
    spawner->OnBlockCircleTriggered.Raise();
    Step();
    EXPECT_FALSE(Circle().ActiveSelf());
}

}  // namespace
