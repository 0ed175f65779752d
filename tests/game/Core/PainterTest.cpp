/*
 * Draws blood splats through the painter, moves simulated time on and checks which bursts each
 * side's pool shows. The fixture builds a painter and two pools from JSON held in the test, while
 * the burst templates come from the game's assets folder. Stepping the world lets bursts run out
 * and rejoin their pool's queue, so the tests compare queued bursts with the active children of a
 * pool.
 */
#include "game/Core/Painter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using Core::Painter;
using Core::Damageables::Side;
using Core::Damageables::Units::BloodEffectsPool;
using Core::Damageables::Units::BloodPool;

namespace {

// The painter of the game's own data, with pools of five bursts each.
struct PainterTest : ::testing::Test {
    // Declared before the world, so it is constructed first and destroyed last: the asset root
    // outlives the world that loads from it.
    Testing::ScopedAssetRoot assets{Testing::SourceDir() / "assets"};
    Engine::World world;
    BloodEffectsPool* enemyPool = nullptr;
    BloodEffectsPool* playerPool = nullptr;

    void SetUp() override {
        const nlohmann::json root = nlohmann::json::parse(R"({
          "id": "painter", "name": "Painter",
          "components": [ { "type": "Core.Painter", "fields": {
              "enemyPool": { "ref": "enemy" }, "playerPool": { "ref": "player" } } } ],
          "children": [
            { "id": "enemy", "name": "EnemyPool", "components": [ { "type": "Core.Damageables.Units.BloodEffectsPool",
                "fields": { "pooledPrefab": "templates/effects/BloodBurstEnemy.json", "objectCountToPool": 5 } } ] },
            { "id": "player", "name": "PlayerPool", "components": [ { "type": "Core.Damageables.Units.BloodEffectsPool",
                "fields": { "pooledPrefab": "templates/effects/BloodBurstPlayer.json", "objectCountToPool": 5 } } ] }
          ] })");
        Engine::SceneObject& painter = Engine::Instantiate(Engine::Template{"templates/test/Painter.json", root});
        // Find takes the child's name, while the refs in the JSON use its id; renaming a child
        // breaks these lookups but not the refs.
        enemyPool = painter.GetTransform().Find("EnemyPool")->Object().GetComponent<BloodEffectsPool>();
        playerPool = painter.GetTransform().Find("PlayerPool")->Object().GetComponent<BloodEffectsPool>();
    }

    static int ActiveBursts(const BloodEffectsPool& pool) {
        int active = 0;
        for (const Engine::Transform* child : pool.GetTransform().Children()) active += child->Object().ActiveSelf();
        return active;
    }
};

TEST_F(PainterTest, TenDeathsFromAPoolOfFive) {
    ASSERT_EQ(enemyPool->QueuedCount(), 5u);
    for (int i = 0; i < 10; ++i) {
        Painter::Instance().DrawSplat({float(i), 0, 0}, Side::Enemy);
        // The splats fall at t = 0, 0.1 and so on to 0.9, and the loop ends at t = 1.0, so the
        // bursts run out one after another.
        world.Step(0.1f);
    }
    EXPECT_EQ(enemyPool->GetTransform().ChildCount(), 10u) << "five pooled and five fresh bursts";
    EXPECT_EQ(ActiveBursts(*enemyPool), 10);
    EXPECT_EQ(enemyPool->QueuedCount(), 0u);
    EXPECT_EQ(ActiveBursts(*playerPool), 0);

    Testing::StepSeconds(world, 4.15f);  // t = 5.15: 5 s after the first two, not after the rest
    EXPECT_EQ(enemyPool->QueuedCount(), 2u);
    // Now t = 6.15. The last burst, drawn at 0.9, was due back at 5.9.
    Testing::StepSeconds(world, 1.0f);
    EXPECT_EQ(enemyPool->QueuedCount(), 10u) << "every burst went back, and the pool holds ten";
    EXPECT_EQ(ActiveBursts(*enemyPool), 0);
}

TEST_F(PainterTest, TheBurstLiesOnTheGroundAndPlays) {
    Painter::Instance().DrawSplat({4, 7.5f, -2}, Side::Player);
    ASSERT_EQ(ActiveBursts(*playerPool), 1);
    for (const Engine::Transform* child : playerPool->GetTransform().Children()) {
        // Idle pooled bursts are children too and are skipped; the assertion above ensures that
        // one active burst is left to check.
        if (!child->Object().ActiveSelf()) continue;
        const glm::vec3 at = child->Position();
        EXPECT_FLOAT_EQ(at.x, 4.0f);
        EXPECT_FLOAT_EQ(at.y, 0.3f) << "at height 0.3 whatever the unit's height";
        EXPECT_FLOAT_EQ(at.z, -2.0f);
        EXPECT_NEAR(child->Up().y, 1.0f, 1e-5f) << "turned about the vertical axis only";
        EXPECT_TRUE(child->Object().GetComponent<Engine::ParticleEffect>()->IsPlaying());
    }
    EXPECT_EQ(ActiveBursts(*enemyPool), 0);
}

}  // namespace
