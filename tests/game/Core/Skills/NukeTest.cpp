#include <gtest/gtest.h>

#include "SkillKindsTestWorld.h"
#include "game/Core/Skills/Nuke.h"

using namespace SkillTesting;
using Core::Skills::Nuke;

namespace {

using NukeTest = SkillKindTest;

TEST_F(NukeTest, TheBombFallsToTheGroundAndTheBlastHitsTheTappedPoint2Point3SecondsAfterTheTap) {
    Nuke& nuke = Skill<Nuke>("Nuke", {{"damage", 10}, {"radius", 4}, {"spawnHeight", 1.5}});
    EXPECT_EQ(nuke.SkillType(), Core::Skills::SkillType::Nuke);
    EXPECT_FLOAT_EQ(nuke.NukeDropDuration(), 2.3f);
    TestUnit& enemy = Soldier({1, 0, 0}, false);
    TestUnit& own = Soldier({-1, 0, 0}, true);
    ProjectileTurret& turret = Turret({0, 0, 3});
    Step();

    const glm::vec3 rooftop{0, 3, 0};  // wherever the tap lands, the bomb falls to height 0
    nuke.SetCurrentFillAmount(0.8f);
    nuke.Activate(rooftop);
    EXPECT_FLOAT_EQ(nuke.CurrentFillAmount(), 0.0f) << "charging again while the bomb falls";
    Engine::SceneObject* bomb = world.FindByName("NukeBomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetTransform().Position(), glm::vec3(0, 65, 0));
    Engine::Ref<Engine::SceneObject> bombRef(bomb);

    StepSeconds(1.15f);
    ASSERT_TRUE(bombRef);
    EXPECT_GT(bomb->GetTransform().Position().y, 32.5f) << "in-circ: slow start, fast finish";
    StepSeconds(1.1f);  // 2.25 s
    ASSERT_TRUE(bombRef);
    EXPECT_LT(bomb->GetTransform().Position().y, 15.0f) << "and falls fast at the end";
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
    EXPECT_EQ(HeavyTaps(), 0);

    StepSeconds(0.1f);  // 2.35 s
    EXPECT_FALSE(bombRef);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 90.0f);
    EXPECT_FLOAT_EQ(turret.CurrentHealth(), 280.0f);
    EXPECT_FLOAT_EQ(own.CurrentHealth(), 100.0f);
    EXPECT_EQ(HeavyTaps(), 1);
    Engine::SceneObject* blast = world.FindByName("NukeExplosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::distance(blast->GetTransform().Position(), rooftop + glm::vec3(0, 1.5f, 0)), 1e-5f);
}

TEST_F(NukeTest, NoBlastWhenTheSkillIsGoneBeforeTheBombLands) {
    Nuke& nuke = Skill<Nuke>("Nuke", {{"damage", 10}, {"radius", 4}});
    TestUnit& enemy = Soldier({1, 0, 0}, false);
    nuke.Activate({0, 0, 0});
    StepSeconds(1.0f);
    world.Destroy(nuke.Object());
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
    EXPECT_EQ(HeavyTaps(), 0);
}

}  // namespace
