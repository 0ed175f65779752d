/*
 * Checks that a damage skill fixes its damage and radius when it is set up, and that its explosion
 * effect appears at the requested point and later removes itself. Both tests make skills from the
 * strike fields and step a frame before using them, because the setup runs in that frame.
 */
#include "game/Core/Skills/DamageSkill.h"

#include <gtest/gtest.h>

#include "game/Core/Upgrades/SkillUpgrade.h"
#include "tests/game/Core/UnitSpawnerTestWorld.h"

namespace {

struct DamageSkillTest : SpawnTesting::BattleTest {
    const Engine::Json strike{{"damage", 100}, {"radius", 10}, {"skillType", "Airstrike"}};
};

TEST_F(DamageSkillTest, TheUpgradeIsTakenWhenAnInstanceIsSetUpSoALevelBoughtDuringPlayCountsNextTime) {
    auto& running = MakeSkill(strike);
    Step();
    EXPECT_FLOAT_EQ(running.Damage(), 100.0f);
    EXPECT_FLOAT_EQ(running.Radius(), 10.0f);
    EXPECT_FLOAT_EQ(running.BuildingFactor(), 2.0f);

    auto upgrade = Core::Upgrades::UpgradeManager::Instance().GetSkillUpgradeByType(Core::Skills::SkillType::Airstrike);
    ASSERT_TRUE(upgrade);
    ASSERT_TRUE(upgrade->TryIncreaseCurrentLevel());
    ASSERT_TRUE(upgrade->TryIncreaseCurrentLevel());
    Step();
    EXPECT_FLOAT_EQ(running.Damage(), 100.0f) << "the running instance keeps its values";

    auto& next = MakeSkill(strike);
    Step();
    // Two upgrade levels turn 100 damage into 110 and a radius of 10 into 11, a tenth more on
    // each.
    EXPECT_FLOAT_EQ(next.Damage(), 110.0f);
    EXPECT_FLOAT_EQ(next.Radius(), 11.0f);
    Step();
    EXPECT_FLOAT_EQ(next.Damage(), 110.0f) << "taken once, not every frame";
}

TEST_F(DamageSkillTest, TheExplosionPlaysWhereItIsAskedAndIsGoneHalfASecondAfterItsDuration) {
    data.Write(
        "templates/skills/test/TestBoom.json",
        R"({"name": "Boom", "components": [{"type": "Engine.ParticleEffect", "fields": {"preset": "explosion"}}]})");
    // psPrefab is a path relative to the asset root, so the file must be written and this root
    // active before the skill is made.
    Testing::ScopedAssetRoot assets(data.Path());
    Engine::Json fields = strike;
    fields["psPrefab"] = "templates/skills/test/TestBoom.json";
    auto& skill = MakeSkill(fields);
    Step();
    skill.Explode({3, 0, 7});
    auto effects = world.FindObjectsOfType<Engine::ParticleEffect>();
    ASSERT_EQ(effects.size(), 1u);
    Engine::ParticleEffect& effect = *effects[0];
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.GetTransform().Position(), glm::vec3(3, 0, 7));
    const float lifetime = effect.Duration() + 0.5f;
    ASSERT_GT(effect.Duration(), 0.0f);
    // The effect reference dangles once the object is destroyed. The Ref can still be asked
    // whether it exists, and lifetime was copied beforehand for the same reason.
    Engine::Ref<Engine::SceneObject> object(&effect.Object());

    // The two steps bracket the moment of removal: 0.05 s before the lifetime ends, then 0.05 s
    // after it.
    Testing::StepSeconds(world, lifetime - 0.05f, SpawnTesting::FRAME);
    EXPECT_TRUE(object.Exists());
    Testing::StepSeconds(world, 0.1f, SpawnTesting::FRAME);
    EXPECT_FALSE(object.Exists());
}

}  // namespace
