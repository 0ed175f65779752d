/*
 * Loads a complete yard scene and plays damage through its enemy side, so that templates, manager,
 * building parts and blood bursts are tested together. SetUp loads the scene, finds the manager in
 * it and steps one frame before a test begins. The tests then strike a building or a dummy and
 * compare the manager's lists with what is left in the world.
 */
#include <gtest/gtest.h>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Buildings/Base.h"
#include "game/Core/Damageables/Buildings/BuildingHealthBar.h"
#include "game/Core/Damageables/Buildings/DecorationBuilding.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/Painter.h"
#include "game/Core/UnitUtil.h"
#include "game/Utils/Util.h"
#include "support/FixtureAssets.h"
#include "support/TestWorld.h"

using Core::EnemyManager;
using Core::Damageables::Side;
using Core::Damageables::Buildings::Building;

namespace {

// The test yard of the game's test data: the templates of the buildings, the dummies and the
// blood bursts, played through the enemy side.
struct EnemyManagerYardTest : ::testing::Test {
    // Declared before the world, so the asset root is in place when the world is made and stays
    // until after it is destroyed.
    Testing::ScopedAssetRoot assets{Testing::AssetsWithGameFixtures()};
    Engine::World world;
    EnemyManager* manager = nullptr;

    void SetUp() override {
        world.Scenes().SetSceneList({"scenes/TestYard.json"});
        world.Scenes().LoadSceneNow("TestYard");
        manager = world.FindObjectOfType<EnemyManager>();
        // A fatal check: without a manager the test body is not run, so it never uses a null
        // pointer.
        ASSERT_NE(manager, nullptr);
        world.Step(1.0f / 60.0f);
    }
};

TEST_F(EnemyManagerYardTest, TheYardLoadsWithItsWholeEnemySide) {
    ASSERT_NE(manager->GetBase(), nullptr);
    EXPECT_EQ(manager->Buildings().size(), 4u);
    EXPECT_EQ(manager->Units().size(), 3u);
    EXPECT_FLOAT_EQ(manager->MaxTotalCapacity(), 600 + 150 + 150 + 320 + 3 * 60) << "level 1: no bonus";
    EXPECT_NE(world.FindWithTag("MainPlane"), nullptr);
    EXPECT_NE(Engine::CameraComponent::Main(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Engine::DirectionalLight>(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Core::Damageables::Buildings::BuildingHealthBar>().size(), 4u);
    for (const auto& building : manager->Buildings()) {
        EXPECT_GT(building->InitialPartCount(), 0) << building->Object().Name();
        EXPECT_EQ(building->GetSide(), Side::Enemy);
    }
    EXPECT_TRUE(manager->IsInBlockRange(manager->GetBase()->GetTransform().Position()));
}

TEST_F(EnemyManagerYardTest, TheBaseShedsItsTowersAndSinks) {
    Building* base = manager->GetBase();
    const int parts = base->InitialPartCount();
    base->TakeDamage(base->InitialHealth() * 0.5f);
    // The standing parts follow the health left: of 10 parts, 5 remain at half health.
    EXPECT_EQ(base->StandingPartCount(), Utils::Util::RoundToInt(parts * 0.5));
    base->TakeDamage(base->InitialHealth());
    EXPECT_TRUE(manager->IsBaseDestroyed());
    Testing::StepSeconds(world, 3.5f);
    EXPECT_EQ(manager->GetBase(), nullptr);
    EXPECT_EQ(manager->Buildings().size(), 3u);
}

TEST_F(EnemyManagerYardTest, ADummyBleedsFromTheEnemyPoolWhenItFalls) {
    // This pointer is good only until the step below removes the dummy, and the position is copied
    // for the same reason.
    auto* dummy = manager->Units()[0].Get();
    const glm::vec3 at = dummy->GetTransform().Position();
    // The side given is the one that is hit. The damage far exceeds a dummy's 60 health, and the
    // small radius spares the other two.
    Core::UnitUtil::Instance().DealDamageToEnemiesInRadius(Side::Enemy, at, 1000.0f, 0.5f);
    EXPECT_TRUE(dummy->Dead());
    EXPECT_EQ(manager->Units().size(), 2u);
    auto* enemyPool = world.FindByName("EnemyBloodPool");
    ASSERT_NE(enemyPool, nullptr);
    int shown = 0;
    for (const Engine::Transform* burst : enemyPool->GetTransform().Children()) {
        // Inactive children are bursts waiting in the pool, so only active ones count as shown.
        if (!burst->Object().ActiveSelf()) continue;
        ++shown;
        EXPECT_FLOAT_EQ(burst->Position().y, 0.3f);
    }
    EXPECT_EQ(shown, 1);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.FindByName("DummyA"), nullptr) << "the dummy is gone at the end of the frame";
}

}  // namespace
