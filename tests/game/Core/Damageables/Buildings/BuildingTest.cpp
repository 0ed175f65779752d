/*
 * Puts a DecorationBuilding, spawned from test JSON, through hits, death and removal in a world of
 * its own. Make stores the building, and Part, Fallen and Smoke then look its children up by name,
 * so those helpers need Make first and a building that still exists. A hit acts inside TakeDamage:
 * events, fallen parts and smoke are checked straight after it, without a step. Falling, hiding
 * the smoke, sinking and removal take game time, so those tests step the world to just before and
 * just after the expected moment.
 */
#include "game/Core/Damageables/Buildings/Building.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Buildings/BuildingEvents.h"
#include "game/Core/Damageables/Buildings/DecorationBuilding.h"
#include "support/TestWorld.h"
#include "tests/game/Core/Damageables/CombatTestSupport.h"

using namespace CombatTesting;
using Core::Damageables::Buildings::Building;
using Core::Damageables::Buildings::BuildingEvents;

namespace {

struct BuildingTest : ::testing::Test {
    Engine::World world;
    Building* building = nullptr;
    int damagedEvents = 0;

    // Points `building` at the newest spawn, which is what the helpers below use. Each call also
    // adds a subscription to the world's damage event, so tests that read damagedEvents call Make
    // once.
    Building& Make(int parts, float health = 100.0f) {
        Engine::SceneObject& object = Spawn(BuildingJson("DecorationBuilding", health, parts), {0, 0, 0});
        building = object.GetComponent<Building>();
        Building::OnBuildingDamaged(world).Subscribe([this] { ++damagedEvents; });
        return *building;
    }

    // The lookup is by child name and its result is dereferenced, so this works until the part is
    // destroyed. Tests that expect a part to be gone call Find themselves and compare with
    // nullptr.
    Engine::SceneObject& Part(int i) const {
        return building->GetTransform().Find("Part" + std::to_string(i))->Object();
    }
    // A standing part has no Rigidbody; gaining one is what marks it as fallen.
    bool HasFallen(int i) const { return Part(i).GetComponent<Engine::Rigidbody>() != nullptr; }
    // Lists the fallen indices in ascending order, so a comparison shows which parts are down but
    // not the order within one hit.
    std::vector<int> Fallen(int parts) const {
        std::vector<int> fallen;
        for (int i = 0; i < parts; ++i) {
            if (HasFallen(i)) fallen.push_back(i);
        }
        return fallen;
    }
    Engine::SceneObject& Smoke() const { return building->GetTransform().Find("Smoke")->Object(); }
};

TEST_F(BuildingTest, PartsFallInEditorOrderAsHealthDrops) {
    Make(5);
    EXPECT_EQ(building->InitialPartCount(), 5);
    // With 100 health and 5 parts each part stands for 20 health: 80 % of 5 leaves 4 standing, so
    // Part0 goes.
    building->TakeDamage(20.0f);
    EXPECT_EQ(Fallen(5), std::vector<int>({0}));
    building->TakeDamage(20.0f);
    EXPECT_EQ(Fallen(5), std::vector<int>({0, 1}));
    building->TakeDamage(5.0f);  // 55 %: 2.75 rounds to 3, nothing more falls
    EXPECT_EQ(Fallen(5), std::vector<int>({0, 1}));
    // 45 damage is already done, so this takes exactly the remaining 55 and drops the last three
    // parts together.
    building->TakeDamage(55.0f);
    EXPECT_TRUE(building->Dead());
    EXPECT_EQ(Fallen(5), std::vector<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(building->StandingPartCount(), 0);
}

// The first case tells half-to-even from half-up, which would turn 2.5 into 3. The results 1.5 and
// 3.5 go up under both rules and exclude plain truncation instead.
TEST_F(BuildingTest, StandingPartsRoundHalvesToEven) {
    struct Case {
        int parts;
        float damage;
        int standing;
    };
    // 4 x 0.625 = 2.5 -> 2; 6 x 0.25 = 1.5 -> 2; 2 x 0.75 = 1.5 -> 2; 4 x 0.875 = 3.5 -> 4.
    for (const Case c : {Case{4, 37.5f, 2}, Case{6, 75.0f, 2}, Case{2, 25.0f, 2}, Case{4, 12.5f, 4}}) {
        Make(c.parts);
        building->TakeDamage(c.damage);
        EXPECT_EQ(building->StandingPartCount(), c.standing) << c.parts << " parts, damage " << c.damage;
        EXPECT_EQ(static_cast<int>(Fallen(c.parts).size()), c.parts - c.standing);
        // The cases share one world, so each building is removed before the next is spawned at the
        // same spot.
        world.DestroyImmediate(building->Object());
    }
}

TEST_F(BuildingTest, FallenPartsAreRealBodiesThatDropAndGoAfterThreeSeconds) {
    Make(3);
    Engine::SceneObject& part = Part(0);
    const float startY = part.GetTransform().Position().y;
    // 60 % of 3 parts is 1.8, which rounds to 2 standing. Part0 falls and Part1 stays as the
    // reference for the height check.
    building->TakeDamage(40.0f);
    auto* body = part.GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 5.0f);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_NE(part.GetComponent<Engine::Collider>(), nullptr);
    // Half a second of free fall covers about 1.2 m, well past the 0.5 m asked for below.
    Testing::StepSeconds(world, 0.5f);
    EXPECT_LT(part.GetTransform().Position().y, startY - 0.5f) << "it falls under gravity";
    EXPECT_EQ(Part(1).GetTransform().Position().y, startY) << "a standing part stays";
    // 2.9 s after the hit the part must still be there, and at 3.1 s it must be gone. The lookup
    // goes by name because `part` no longer refers to a living object by then.
    Testing::StepSeconds(world, 2.4f);
    EXPECT_NE(building->GetTransform().Find("Part0"), nullptr);
    Testing::StepSeconds(world, 0.2f);
    EXPECT_EQ(building->GetTransform().Find("Part0"), nullptr) << "destroyed 3 s after it fell";
}

TEST_F(BuildingTest, OneSmokePuffPerHitAtMost) {
    Make(5);
    EXPECT_FALSE(Smoke().ActiveSelf());
    building->TakeDamage(80.0f);  // 100 % -> 20 %
    EXPECT_EQ(building->SmokePuffCount(), 1);
    EXPECT_TRUE(Smoke().ActiveSelf());
    EXPECT_EQ(Fallen(5).size(), 4u);
    // 19, 18 and 17 % of five parts all round to 1 standing, so these hits drop nothing. The puff
    // count still rises to 3 and then stays there on the last hit.
    building->TakeDamage(1.0f);
    EXPECT_EQ(building->SmokePuffCount(), 2);
    building->TakeDamage(1.0f);
    EXPECT_EQ(building->SmokePuffCount(), 3);
    building->TakeDamage(1.0f);
    EXPECT_EQ(building->SmokePuffCount(), 3);
}

TEST_F(BuildingTest, SmokeHidesAgainAfterItsDurationAndALittle) {
    Make(2);
    building->TakeDamage(30.0f);
    ASSERT_TRUE(Smoke().ActiveSelf());
    // The time is built from the effect's own duration plus 0.8 s, so the check follows the asset
    // if its length changes. The steps stop 0.1 s before and 0.1 s after that moment.
    const float shown = Smoke().GetComponent<Engine::ParticleEffect>()->Duration() + 0.8f;
    Testing::StepSeconds(world, shown - 0.1f);
    EXPECT_TRUE(Smoke().ActiveSelf());
    Testing::StepSeconds(world, 0.2f);
    EXPECT_FALSE(Smoke().ActiveSelf());
}

TEST_F(BuildingTest, ABuildingWithoutPartsNeverSmokesOrDrops) {
    Make(0);
    building->TakeDamage(90.0f);
    EXPECT_EQ(damagedEvents, 1);
    EXPECT_EQ(building->SmokePuffCount(), 0);
    EXPECT_FALSE(Smoke().ActiveSelf());
}

TEST_F(BuildingTest, EveryHitIsAnnouncedEvenAfterDeath) {
    Make(2);
    // This uses up all health. The two later hits still raise the event while health stays at 0
    // and does not go negative.
    building->TakeDamage(100.0f);
    building->TakeDamage(10.0f);
    building->TakeDamage(10.0f);
    EXPECT_EQ(damagedEvents, 3);
    EXPECT_FLOAT_EQ(building->CurrentHealth(), 0.0f);
}

TEST_F(BuildingTest, DeathSinksTheBuildingThenRemovesIt) {
    Make(2);
    int destroyedEvents = 0;
    BuildingEvents::Of(world).OnBuildingDestroyed.Subscribe([&](Engine::SceneObject& o) {
        EXPECT_EQ(&o, &building->Object());
        ++destroyedEvents;
    });
    Testing::StepFrames(world, 1);  // the health bar listens from its first frame on
    // A stun of 0.2 s would be over by the check half a second later; it still holds there because
    // dying cancels its end.
    building->GetStunned(0.2f);
    building->TakeDamage(150.0f);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(world.Global<Engine::Haptics>().Count(Engine::Haptics::Kind::Medium), 1);
    Testing::StepFrames(world, 1);
    EXPECT_EQ(building->GetTransform().Find("HealthBar"), nullptr) << "the bar goes at the moment of death";
    Testing::StepSeconds(world, 0.5f);
    EXPECT_TRUE(building->IsStunned()) << "death drops the pending end of a stun";
    const float halfway = building->GetTransform().Position().y;
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, -4.0f);
    // Taken while the building lives, since `building` may not be read once the object is removed.
    // Exists() can be asked afterwards.
    Engine::Ref<Engine::SceneObject> object(&building->Object());
    // About 0.97 s after death the object is still there and at about 1.07 s it is gone, which
    // brackets a sink of roughly one second.
    Testing::StepSeconds(world, 0.45f);
    ASSERT_TRUE(object.Exists());
    Testing::StepSeconds(world, 0.1f);
    EXPECT_FALSE(object.Exists()) << "gone once the sinking is over";
}

TEST_F(BuildingTest, TheSinkEndsAtTheGivenDepth) {
    Make(0);
    building->TakeDamage(100.0f);
    float lowest = 0.0f;
    Engine::Ref<Engine::SceneObject> object(&building->Object());
    while (object.Exists()) {
        // Read before each step, so `building` is touched only while the object exists, and the
        // value left at the end is the depth on its last living frame.
        lowest = building->GetTransform().Position().y;
        world.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(lowest, -4.0f, 0.05f);
}

}  // namespace
