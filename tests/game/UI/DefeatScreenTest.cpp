// The defeat screen explains the fight just lost: the destruction reached, what the first star
// still needed, and a tip chosen from what happened.
#include <gtest/gtest.h>

#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/Popups/DefeatTip.h"
#include "game/UI/Popups/FightRecord.h"
#include "game/UI/Popups/LosePopup.h"
#include "tests/game/SaveLoad/MonoHarness.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;
using UI::Popups::DefeatTip;
using UI::Popups::FightSummary;

namespace {

// The rows show which tip wins when several would fit. The first fight has few drops, an unused
// charged skill and mortars, and the drops come first; with 40 drops the same fight gets the skill
// tip. Once the skill is used, the deadliest turret decides. The last row has exactly FewUnits
// drops, which no longer counts as few, and a turret name without a tip of its own, so the general
// energy tip remains.
TEST(DefeatTip, NamesWhatWentWrongFirst) {
    const std::string stream = "Only 5 units dropped: hold your finger on the ground to drop them in a stream.";
    const std::string skill = "Your skill was charged but never used: tap its button, then tap the enemy.";
    const std::string mortars =
        "Mortars stopped most of your units: spread your drops so one shell hits fewer of them.";
    const std::string freeze =
        "Freeze turrets stopped most of your units: send more than one wave so the rest keep going.";
    const std::string energy =
        "Every building you destroy gives energy back: keep dropping units while the fight goes on.";
    const struct {
        FightSummary fight;
        std::string tip;
    } cases[] = {
        {{5, true, false, "Mortar"}, stream},       {{40, true, false, "Mortar"}, skill},
        {{40, true, true, "HeavyMortar"}, mortars}, {{40, false, false, "FrostSpire"}, freeze},
        {{40, false, false, ""}, energy},           {{DefeatTip::FewUnits, false, false, "SomethingNew"}, energy},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefeatTip::For(c.fight), c.tip) << c.fight.unitsDropped << " " << c.fight.deadliestTurret;
    }
}

struct DefeatScreenTest : GameTesting::ScreenWorld {};

// A few units dropped by a short hold, all of them lost with no energy left: the level is lost
// and the screen says so and why.
TEST_F(DefeatScreenTest, TheTipFollowsTheFight) {
    const auto& mono = SaveLoadTesting::MonoHarness::Get();
    if (!mono.SkipReason().empty()) GTEST_SKIP() << mono.SkipReason();
    // Writes the save through the Mono program before the boot, so the game starts from it.
    ASSERT_EQ(mono.Run("SiegedropSave", "write " + SaveLoadTesting::Quoted(data.Path() / "save.txt") + " stars").status,
              0);
    BootToLoadedLevel();
    PlayFromLoadingScreen();

    auto& input = Engine::Input::Of(*world);
    const glm::vec2 ground{270.0f, 700.0f};
    // The finger stays down for four frames, long enough to drop some units but fewer than
    // FewUnits. The 30 frames after it lifts let the drops finish before they are counted.
    input.FeedFingerDown(0, ground);
    Step(4);
    input.FeedFingerUp(0, ground);
    Step(30);
    const auto* fight = world->FindObjectOfType<UI::Popups::FightRecord>();
    ASSERT_NE(fight, nullptr);
    const int dropped = fight->UnitsDropped();
    ASSERT_GT(dropped, 0);
    // At FewUnits or more the screen would choose another tip, and the last check would fail for
    // the wrong reason.
    ASSERT_LT(dropped, DefeatTip::FewUnits);

    // Energy goes first, so no further unit can be paid for once those on the field are dead.
    world->FindObjectOfType<Core::UnitSpawner>()->SetCurrentSpawnEnergy(0.0f);
    for (auto* unit : world->FindObjectsOfType<Core::Damageables::Units::Unit>()) {
        // The search returns units of both sides; only the player's living ones are struck, so the
        // destruction ratio is not raised by the test itself.
        if (unit->GetSide() == Core::Damageables::Side::Player && !unit->Dead()) unit->TakeDamage(1e9f);
    }
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Lose; }));
    Step(3);
    const auto* lose = world->FindObjectOfType<UI::Popups::LosePopup>();
    ASSERT_NE(lose, nullptr);
    // The percentage is cut off, not rounded: a ratio of 0.129 reads as 12%.
    const float ratio = world->FindObjectOfType<Core::EnemyManager>()->DestructionRatio();
    EXPECT_EQ(lose->DestructionText()->GetText(),
              "Destruction " + std::to_string(static_cast<int>(ratio * 100.0f)) + "%");
    // Only the fixed part of the sentence is compared, since the amount still needed depends on
    // how the fight went.
    EXPECT_NE(lose->NextStarText()->GetText().find("more for the first star"), std::string::npos);
    EXPECT_EQ(
        lose->TipText()->GetText(),
        "Only " + std::to_string(dropped) + " units dropped: hold your finger on the ground to drop them in a stream.");
}

}  // namespace
