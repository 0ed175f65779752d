/*
 * Drives the spawner through simulated touches on the small level of BattleTest and checks what
 * drops, what it costs and when it lands. A test picks a template, feeds a finger through the
 * input and steps frames; the spawner's events then fill the fixture's records. Timing matters
 * throughout: the frame in which a touch begins spawns nothing, and each later frame can drop one
 * unit for as long as the finger stays down.
 */
#include "game/Core/UnitSpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioDevice.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "game/Audio/AudioManager.h"
#include "game/Audio/GameAudio.h"
#include "game/Audio/SoundLibrary.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/Core/UnitSpawnerTestWorld.h"

using Core::Damageables::Units::Unit;
using Core::Damageables::Units::UnitType;

namespace {

struct UnitSpawnerTest : SpawnTesting::BattleTest {
    std::vector<Unit*> spawned;
    std::vector<std::pair<float, float>> energyEvents;
    int spawnedEvents = 0;

    void SetUp() override {
        // The base set-up has to come first, since the spawner pointer is null until the scene is
        // built. Events from the building and its first frame are therefore not recorded.
        BattleTest::SetUp();
        spawner->OnUnitSpawnedGetUnit.Subscribe([this](Unit& u) { spawned.push_back(&u); });
        spawner->OnUnitSpawned.Subscribe([this] { ++spawnedEvents; });
        spawner->OnCurrentSpawnEnergyChanged.Subscribe([this](float e, float s) { energyEvents.emplace_back(e, s); });
    }

    int Haptics() { return world.Global<Engine::Haptics>().Count(Engine::Haptics::Kind::Light); }

    // Holds a finger on `point`: the frame it lands and `heldFrames` more.
    void Hold(const glm::vec3& point, int heldFrames) {
        Press(point);
        // The extra frame is the one in which the touch begins, so heldFrames is the greatest
        // number of drops to expect. The finger stays down afterwards; a test that wants no more
        // drops must call Release.
        Step(1 + heldFrames);
    }
};

TEST_F(UnitSpawnerTest, AHeldFingerDropsOneUnitAFrameAfterItsFirstFrameWhileTheEnergyLasts) {
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnEnergy(), 100.0f);
    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(30));
    // Discards whatever was recorded during preparation, so the comparison below sees the events
    // of the drops alone.
    energyEvents.clear();
    Press(glm::vec3{0, 0, 0});
    Step();
    EXPECT_TRUE(spawned.empty()) << "the frame in which the touch begins never spawns";
    // Three drops of 30 take the energy from 100 to 70, 40 and 10, with one event for each charge.
    Step(3);
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnEnergy(), 10.0f);
    EXPECT_EQ(energyEvents, (std::vector<std::pair<float, float>>{{70, 100}, {40, 100}, {10, 100}}));
    Step();
    EXPECT_EQ(spawned.size(), 3u) << "10 energy does not pay for a unit of 30";
    EXPECT_EQ(spawnedEvents, 3);
    // One light pulse for each drop, and none for the frame that could not pay.
    EXPECT_EQ(Haptics(), 3);

    for (Unit* unit : spawned) {
        EXPECT_EQ(unit->GetTransform().Parent(), &holder->GetTransform());
        const glm::vec3 p = unit->GetTransform().Position();
        EXPECT_NEAR(p.x, 0.0f, 0.01f);
        EXPECT_NEAR(p.z, 0.0f, 0.01f);
    }
}

TEST_F(UnitSpawnerTest, ADroppedUnitFacesTheBaseFallsAndLandsAfterTheGroundingTimeAndAMargin) {
    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(30));
    const glm::vec3 target{10, 0, 5};
    // The landing spot is compared with the physics hit, not with the target, because the spawner
    // also works from a touch ray.
    const glm::vec3 point = GroundUnder(target);
    Hold(target, 1);
    ASSERT_EQ(spawned.size(), 1u);
    Unit& unit = *spawned[0];
    Release();
    EXPECT_NEAR(unit.GetTransform().Position().y, 1.0f, 0.2f) << "placed spawnHeight above the ground";
    const glm::vec3 toBase = glm::normalize(base->GetTransform().Position() - unit.GetTransform().Position());
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    EXPECT_GT(glm::dot(unit.GetTransform().Forward(), toBase), 0.999f);
    EXPECT_TRUE(unit.IsNotGrounded());
    EXPECT_FALSE(unit.Agent()->Enabled());

    // It falls for 0.6 s and lands 0.05 s later: not yet after 38 frames, surely after 41.
    Step(38);
    EXPECT_NEAR(unit.GetTransform().Position().y, 0.0f, 0.001f) << "the fall is over";
    EXPECT_TRUE(unit.IsNotGrounded()) << "but the unit has not landed yet";
    EXPECT_FALSE(unit.Agent()->Enabled());
    // 41 frames are about 0.683 s, past the landing at 0.65 s. Frame 39 would fall on 0.65 s
    // itself, where float rounding decides, so the checks stand on either side of it.
    Step(3);
    EXPECT_FALSE(unit.IsNotGrounded());
    EXPECT_TRUE(unit.Agent()->Enabled());
    EXPECT_NEAR(glm::distance(unit.GetTransform().Position(), point), 0.0f, 0.01f);
}

TEST_F(UnitSpawnerTest, ALandingUnitThumpsAsItLands) {
    auto device = Engine::AudioDevice::OpenLoopback(48000, 1);
    Audio::GameAudio::UseDevice(world, device);
    Engine::SceneObject& audioObject = world.CreateObject("AudioManager");
    // The object stays inactive until the library has its sound groups and the manager sits beside
    // it, so that activation finds both ready.
    audioObject.SetActive(false);
    audioObject.AddComponent<Audio::SoundLibrary>().SetSoundGroups(
        {{"DropThump", {AudioTest::Sine(300.0f, 0.5f, 0.5f)}}});
    audioObject.AddComponent<Audio::AudioManager>();
    audioObject.SetActive(true);

    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(30));
    Hold({10, 0, 5}, 1);
    Release();
    Step(38);
    // 2400 samples at 48000 Hz are a window of 0.05 s, rendered here before the landing and again
    // after it.
    EXPECT_LT(AudioTest::Rms(device->Render(2400)), 0.01f) << "silent in its fall";
    Step(3);
    EXPECT_GT(AudioTest::Rms(device->Render(2400)), 0.2f) << "the thump once it has landed";
}

TEST_F(UnitSpawnerTest, AUnitDestroyedDuringItsFallIsNeverGroundedNorRefunded) {
    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(30));
    Hold(glm::vec3{0, 0, 0}, 1);
    ASSERT_EQ(spawned.size(), 1u);
    Release();
    // The unit goes while its landing is still pending. One second runs well past the 0.65 s, so
    // the spawner has to get through that moment without the unit, and 70 shows that the 30 paid
    // are not given back.
    world.Destroy(spawned[0]->Object());
    Testing::StepSeconds(world, 1.0f, SpawnTesting::FRAME);
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnEnergy(), 70.0f);
}

TEST_F(UnitSpawnerTest, AUnitKilledDuringItsFallIsNotLanded) {
    // A soldier that stays through a death clip of 2 s, past the landing.
    auto dying = SpawnTesting::SoldierTemplate(30);
    // The child is added to a copy with a path of its own, and the reference is then pointed at
    // that copy.
    auto asset = std::make_shared<Engine::Template>(*dying.asset);
    asset->path = "tests/DyingSoldier.json";
    asset->root["children"] = nlohmann::json::parse(R"([ { "name": "Model", "components": [
        { "type": "Engine.AnimationPlayer", "fields": { "clips": [ { "name": "Death", "length": 2 } ] } } ] } ])");
    dying.asset = asset;
    spawner->SetCurrentUnitToSpawnPrefab(dying);
    Hold(glm::vec3{0, 0, 0}, 1);
    ASSERT_EQ(spawned.size(), 1u);
    Release();
    Unit& unit = *spawned[0];
    unit.TakeDamage(1.0e6f);
    ASSERT_TRUE(unit.Dead());
    // The object still exists at this point because its death clip runs for 2 s. That separates
    // this case from the destroyed unit above: the landing time passes with a unit present, and it
    // must still be left alone.
    Step(41);  // past the landing
    EXPECT_TRUE(unit.IsNotGrounded());
    EXPECT_FALSE(unit.Agent()->Enabled());
}

TEST_F(UnitSpawnerTest, TheEnergyStaysBetweenZeroAndTheStartingEnergyAndTheEventCarriesTheStoredValue) {
    spawner->SetCurrentSpawnEnergy(40.0f);
    energyEvents.clear();
    // 40 + 75 = 115 is cut to 100, and -5 below is raised to 0. The events must carry 100 and 0,
    // not the values asked for.
    spawner->SetCurrentSpawnEnergy(spawner->CurrentSpawnEnergy() + 75.0f);  // a kill's energy
    spawner->SetCurrentSpawnEnergy(-5.0f);
    EXPECT_EQ(energyEvents, (std::vector<std::pair<float, float>>{{100, 100}, {0, 100}}));
    // With no energy left, a cost of exactly 0 is still covered, while 0.5 is not.
    EXPECT_TRUE(spawner->HasEnoughEnergy(0.0f));
    EXPECT_FALSE(spawner->HasEnoughEnergy(0.5f));
}

TEST_F(UnitSpawnerTest, TheBlockCircleHoldsItsEdgeWhileTheBaseStandsAndOpensWhenItFalls) {
    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(30));
    int flashes = 0;
    spawner->OnBlockCircleTriggered.Subscribe([&flashes] { ++flashes; });
    // Put the enemy's centre exactly spawnBlockRange from the touched ground point.
    const glm::vec3 target{0, 0, 26};
    const glm::vec3 point = GroundUnder(target);
    // The sum may miss a distance of 14 by a rounding error, so the loops move z one representable
    // float at a time, first down until the distance is no longer above 14, then up until it is no
    // longer below.
    glm::vec3 centre{point.x, 0.0f, point.z + 14.0f};
    while (glm::distance(centre, point) > 14.0f) centre.z = std::nextafter(centre.z, -1e9f);
    while (glm::distance(centre, point) < 14.0f) centre.z = std::nextafter(centre.z, 1e9f);
    // Without an exact 14 the test would say nothing about the edge itself, so it stops here if
    // the loops end anywhere else.
    ASSERT_EQ(glm::distance(centre, point), 14.0f);
    middle->GetTransform().SetPosition(centre);

    Hold(target, 3);
    EXPECT_TRUE(spawned.empty());
    // One flash for each of the three held frames: a touch at exactly the block range still counts
    // as inside.
    EXPECT_EQ(flashes, 3);
    Release();
    Step();

    // Damage equal to the remaining health brings the base down, which lifts the block for the
    // very same point.
    base->TakeDamage(base->CurrentHealth());
    ASSERT_TRUE(enemies->IsBaseDestroyed());
    Hold(target, 1);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(flashes, 3);
}

TEST_F(UnitSpawnerTest, NothingIsDroppedOnAnythingButTheGroundNorOffIt) {
    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(10));
    // The crate is 2 high with its centre at height 1, so its top lies at 2.
    Hold(glm::vec3{20, 2, 0}, 3);  // the top of the crate
    Release();
    // A frame between Release and the next touch lets the input see the finger go up before it
    // comes down again.
    Step();
    // The tower's top is at 2 + 2 = 4. It stands 40 from the middle, so the block circle of 14
    // cannot be what refuses this drop.
    Hold(glm::vec3{-40, 4, 40}, 3);  // the tower, outside the block circle
    Release();
    Step();
    Press(glm::vec2{540, 4});  // the sky over the end of the ground
    Step(4);
    EXPECT_TRUE(spawned.empty());
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnEnergy(), 100.0f);
}

TEST_F(UnitSpawnerTest, AFingerOnAButtonNeverSpawns) {
    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(10));
    const glm::vec2 pixel = ScreenOf(glm::vec3{0, 0, 0});
    ButtonAt(pixel);
    Press(pixel);
    Step(10);
    EXPECT_TRUE(spawned.empty());
    // Moving the finger continues the same touch, so no first frame is lost and a single step is
    // enough for a drop. The new point is 25 from the middle, outside the block circle.
    input->FeedFingerMove(0, ScreenOf(glm::vec3{0, 0, 15}));
    Step();
    EXPECT_EQ(spawned.size(), 1u) << "the finger dragged off the button onto the ground";
}

TEST_F(UnitSpawnerTest, OnlyWhileALevelIsPlayedAndNotWhileTheSkillIsAimed) {
    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(10));
    gm->SetState(Core::GameState::Start);
    Hold(glm::vec3{0, 0, 0}, 3);
    EXPECT_TRUE(spawned.empty());
    gm->SetState(Core::GameState::Playing);
    // The finger has been down since the Start state, so the first frame of play already drops a
    // unit.
    Step();
    ASSERT_EQ(spawned.size(), 1u);

    auto& skill = MakeSkill({{"canBeUsedImmediately", true}});
    skill.SetSelected(true);
    skill.SetIsInUse(true);
    Step(5);
    EXPECT_EQ(spawned.size(), 1u) << "the held finger is aiming, not dropping";
    // Firing is what ends the aiming; the test never clears the in-use flag itself.
    skill.Activate(glm::vec3{0, 0, 50});
    EXPECT_FALSE(skill.IsInUse());
    Step();
    EXPECT_EQ(spawned.size(), 2u) << "after the skill fired the same finger drops again";
}

TEST_F(UnitSpawnerTest, TheCheapestCostOfTheDeckDecidesWhetherAnythingCanBeSpawned) {
    spawner->CalculateMinCostForSpawn({SpawnTesting::SoldierTemplate(30), SpawnTesting::SoldierTemplate(12)});
    EXPECT_FLOAT_EQ(spawner->MinEnergyForSpawn(), 12.0f);
    // Energy equal to the cheapest cost is enough, and 11.9 against 12 is not.
    spawner->SetCurrentSpawnEnergy(12.0f);
    EXPECT_TRUE(spawner->CanSpawnAnything());
    spawner->SetCurrentSpawnEnergy(11.9f);
    EXPECT_FALSE(spawner->CanSpawnAnything());

    spawner->CalculateMinCostForSpawn({});
    // An empty deck leaves the largest float as the minimum, which a full bar of 100 cannot reach,
    // so no separate case for an empty deck is needed here.
    EXPECT_EQ(spawner->MinEnergyForSpawn(), std::numeric_limits<float>::max());
    spawner->SetCurrentSpawnEnergy(100.0f);
    EXPECT_FALSE(spawner->CanSpawnAnything());
}

// The upgrade panel shows the lowered cost: the count on the bar, the charge of a drop and
// the cheapest cost that decides the end of a level all use it.
TEST_F(UnitSpawnerTest, TheCountTheChargeAndTheCheapestCostAllUseTheUpgradedCost) {
    auto upgrade = Core::Upgrades::UpgradeManager::Instance().GetUnitUpgradeByType(UnitType::Rifleman);
    ASSERT_TRUE(upgrade);
    // Each level takes 5 % off, so level 2 lowers the cost of 10 to 9.
    upgrade->SetCurrentLevel(2);
    const auto soldier = SpawnTesting::SoldierTemplate(10);
    EXPECT_FLOAT_EQ(spawner->SpawnCostOf(soldier), 9.0f);
    EXPECT_EQ(spawner->CountCanBeSpawned(soldier), 11) << "floor(100 / 9)";
    spawner->SetCurrentUnitToSpawnPrefab(soldier);
    Hold(glm::vec3{0, 0, 0}, 1);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnEnergy(), 91.0f);
    EXPECT_NEAR(spawned[0]->SpawnCost(), 9.0f, 1e-5f) << "the unit itself carries the upgraded cost";
    // 91 / 9 is about 10.1, rounded down to 10.
    EXPECT_EQ(spawner->CountCanBeSpawned(soldier), 10);

    // Every drop the count promises is made, and then nothing more.
    Release();
    Step();
    // 27 / 9 is exactly 3, the case in which a rounding error could make the count and the charges
    // disagree by one unit.
    spawner->SetCurrentSpawnEnergy(27.0f);
    const int promised = spawner->CountCanBeSpawned(soldier);
    EXPECT_EQ(promised, 3);
    spawned.clear();
    // Two frames more than promised give the spawner the chance to drop too many; the energy has
    // to stop it at three.
    Hold(glm::vec3{0, 0, 0}, promised + 2);
    EXPECT_EQ(static_cast<int>(spawned.size()), promised);
    EXPECT_EQ(spawner->CountCanBeSpawned(soldier), 0);

    spawner->CalculateMinCostForSpawn({soldier});
    EXPECT_FLOAT_EQ(spawner->MinEnergyForSpawn(), 9.0f);
}

TEST_F(UnitSpawnerTest, ATemplateWithoutAUnitIsNeverSpawnedAndSaysSo) {
    auto asset = std::make_shared<Engine::Template>();
    asset->path = "tests/Rock.json";
    // The only component is a collider, so the template is valid but has no unit for the spawner
    // to find.
    asset->root = {{"name", "Rock"}, {"components", {{{"type", "Engine.BoxCollider"}}}}};
    Core::UnitSpawner::UnitTemplate rock;
    rock.asset = asset;
    Engine::Log::Capture log;
    spawner->SetCurrentUnitToSpawnPrefab(rock);
    Hold(glm::vec3{0, 0, 0}, 3);
    EXPECT_TRUE(spawned.empty());
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnEnergy(), 100.0f);
    EXPECT_TRUE(log.Contains("has no unit"));
    // The bar is still full, so the 0 comes from the missing unit and not from a lack of energy.
    EXPECT_EQ(spawner->CountCanBeSpawned(rock), 0);
}

}  // namespace
