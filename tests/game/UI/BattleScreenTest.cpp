/*
 * Plays the battle screen of real levels in a stepped test world and compares what it shows with
 * the state of the game objects behind it. Each test calls StartBattle, which boots a level, sets
 * money and deck and then enters play. It then changes energy, enemies, skill or slots and reads
 * the labels, fills and active flags back through Part and Label. Some checks follow a Step and
 * others come straight after the change, so they also pin down which parts of the screen answer at
 * once. ChangedAssets serves the one case that needs different game data, and it has to exist
 * before the battle starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/scene/Palette.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/Core/PrefabStorage.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/UI/Core/SkillUI.h"
#include "game/UI/Core/UnitSelectionPanelUI.h"
#include "game/UI/GameUI.h"
#include "support/TestWorld.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;

namespace {

Engine::TemplateRef<Core::Damageables::Units::Unit> UnitTemplate(const std::string& name) {
    return {Engine::Assets::LoadTemplate("templates/units/player/" + name + ".json")};
}

// A copy of the shipped assets, the asset root while it lives, in which one file is changed.
struct ChangedAssets {
    // The order of these two members matters: root is built from folder's path, and since members
    // are destroyed in reverse, root goes before the folder it points into.
    Testing::TempFolder folder;
    Testing::ScopedAssetRoot root;
    // The comma expression copies the assets first and only then hands the path to root, so the
    // root never names a folder that is still empty. Only the first match of the searched text is
    // replaced.
    ChangedAssets(const std::string& file, const std::string& from, const std::string& to)
        : root((std::filesystem::copy(Testing::SourceDir() / "assets", folder.Path() / "assets",
                                      std::filesystem::copy_options::recursive),
                folder.Path() / "assets")) {
        std::string text = Testing::TempFolder::Read(folder.Path() / "assets" / file);
        const auto at = text.find(from);
        // If the shipped file no longer holds the text, the test stops here instead of running on
        // unchanged data and failing later for an unclear reason.
        if (at == std::string::npos) throw std::runtime_error(file + " has no " + from);
        folder.Write("assets/" + file, text.replace(at, from.size(), to));
        // Templates cached by earlier tests would hide the changed file, so the cache is emptied
        // once the file is written.
        Engine::Assets::ClearCache();
    }
    // Drops what was loaded from the copy, so that later tests read the shipped files again. This
    // body runs before the members are destroyed.
    ~ChangedAssets() { Engine::Assets::ClearCache(); }
};

// The battle screen of a real level, from the Go button on.
struct BattleScreenTest : GameTesting::ScreenWorld {
    // The roster is filled after the boot and before play begins, because the battle takes its
    // deck from it. Deck order is slot order: the first name becomes the first slot.
    void StartBattle(std::vector<std::string> deck = {"Rifleman"}, int money = 0, int level = 3) {
        BootToLoadedLevel(level);
        Core::MoneySystem::Instance().SetMoney(money);
        auto& roster = Core::CurrentUnitSkillSelection::Instance();
        // Clearing the selection leaves just the named units in the deck. The bought list is only
        // added to, so each deck unit is also an owned one.
        roster.CurrentlySelectedUnits().clear();
        for (const auto& name : deck) {
            roster.BoughtUnits().push_back(UnitTemplate(name));
            roster.CurrentlySelectedUnits().push_back(UnitTemplate(name));
        }
        PlayFromLoadingScreen();
    }
    Engine::SceneObject& Screen() {
        return world->FindObjectOfType<UI::GameUI>()->ScreenFor(GameState::Playing)->Object();
    }
    // Searches the playing screen depth first, parents before children, and keeps the first object
    // with the name. Activity is not looked at, so a hidden part such as the glow or the cover is
    // found as well. Where several objects share a name, as the unit slots do, the first in tree
    // order is the answer.
    Engine::SceneObject& Part(const std::string& name) {
        Engine::SceneObject* found = nullptr;
        // A lambda cannot call itself by name, so it is held in a std::function that it captures
        // by reference.
        std::function<void(Engine::Transform&)> walk = [&](Engine::Transform& t) {
            if (!found && t.Object().Name() == name) found = &t.Object();
            for (auto* c : t.Children()) walk(*c);
        };
        walk(Screen().GetTransform());
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    Engine::Text& Label(const std::string& name) { return *Part(name).GetComponent<Engine::Text>(); }
    Core::UnitSpawner& Spawner() { return *world->FindObjectOfType<Core::UnitSpawner>(); }
    Core::EnemyManager& Enemy() { return *world->FindObjectOfType<Core::EnemyManager>(); }
};

TEST_F(BattleScreenTest, EnergyShowsItsDefaultFormUntilItChangesThenOneDecimalAndTheGlowAtTheCheapestCost) {
    StartBattle({"Rifleman", "Flamethrower"});
    Engine::Text& energy = Label("Energy");
    EXPECT_EQ(energy.GetText(), "100");
    // A copy and not a reference, since the label's own colour changes further down.
    const glm::vec4 templateColour = energy.color;
    EXPECT_FALSE(Part("NoEnergyGlow").ActiveSelf());

    // 37.25 has an exact binary form, so this is a true tie: halves to even gives 37.2, where
    // rounding up would give 37.3.
    Spawner().SetCurrentSpawnEnergy(37.25f);
    Step();
    EXPECT_EQ(energy.GetText(), "37.2") << "one decimal, halves to even";
    Spawner().SetCurrentSpawnEnergy(6.0f);  // exactly the cheapest deck unit, the rifleman
    Step();
    EXPECT_EQ(energy.GetText(), "6.0");
    EXPECT_FALSE(Part("NoEnergyGlow").ActiveSelf());
    EXPECT_EQ(energy.color, templateColour);
    // Just under the cost of 6, so no deck unit can be paid for. Together with the 6.0 case this
    // fixes the limit: equal to the cost is still enough. The fill expected below is 5.9 of 100,
    // which is 0.059.
    Spawner().SetCurrentSpawnEnergy(5.9f);
    Step();
    EXPECT_TRUE(Part("NoEnergyGlow").ActiveSelf());
    EXPECT_NE(energy.color, templateColour);
    // The screen names its colours in the palette: the tutorial's battle screen shows the same red.
    EXPECT_EQ(templateColour, Engine::Palette::Find("white"));
    EXPECT_EQ(energy.color, Engine::Palette::Find("noEnergy"));
    EXPECT_NEAR(Part("EnergyFill").GetComponent<Engine::Image>()->fillAmount, 0.059f, 1e-4f);
}

TEST_F(BattleScreenTest, StarsAndTheDestructionBarFollowTheEnemyEveryFrame) {
    StartBattle();
    std::vector<Engine::SceneObject*> stars;
    for (auto* slot : {"StarSlot1", "StarSlot2", "StarSlot3"})
        stars.push_back(&Part(slot).GetTransform().Children()[0]->Object());
    for (auto* star : stars) EXPECT_FALSE(star->ActiveSelf());
    // The enemy falls piece by piece; after each frame the stars shown are the stars earned.
    std::vector<Engine::Ref<Core::Damageables::Damageable>> enemies(Enemy().Buildings().begin(),
                                                                    Enemy().Buildings().end());
    // Units follow the buildings in a list of the test's own, so the loop does not walk the
    // manager's containers while enemies fall.
    for (auto& unit : Enemy().Units()) enemies.push_back(unit);
    int seen = 0;
    for (auto& enemy : enemies) {
        // Entries that are gone or already dead are passed over, so each blow below lands on a
        // living enemy.
        if (!enemy || enemy->Dead()) continue;
        enemy->TakeDamage(1e9f);
        Step();
        const int earned = Enemy().Stars();
        // Taken before the break below, because the last kill may earn a star in the same frame
        // that ends the level.
        seen = std::max(seen, earned);
        if (State() != GameState::Playing) break;  // the last one fell: the level is won
        for (std::size_t i = 0; i < stars.size(); ++i) {
            // With two stars earned, slots 0 and 1 must be lit and slot 2 dark, so a star shown
            // too early fails as surely as one shown too late.
            ASSERT_EQ(stars[i]->ActiveSelf(), static_cast<int>(i) < earned) << "star " << i + 1 << " at " << earned;
        }
        EXPECT_NEAR(Part("DestructionFill").GetComponent<Engine::Image>()->fillAmount, Enemy().DestructionRatio(),
                    1e-5f);
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(State(), GameState::Win);
}

// A level sets its own star thresholds: the bar's marks and the first two stars stand at them.
TEST_F(BattleScreenTest, TheBarsMarksAndStarsStandAtTheLevelsOwnThresholds) {
    for (int level : {3, 22}) {
        SCOPED_TRACE(level);
        StartBattle({"Rifleman"}, 0, level);
        const Engine::UiRect bar = Part("DestructionBar").GetComponent<Engine::RectTransform>()->ScreenRect();
        // Turns the centre of a part into a fraction of the bar's width, the same scale StarFill
        // uses. On a bar that starts at 100 and is 400 wide, a centre at 300 gives (300 - 100) /
        // 400 = 0.5.
        auto at = [&](const char* name) {
            const Engine::UiRect rect = Part(name).GetComponent<Engine::RectTransform>()->ScreenRect();
            return (rect.Center().x - bar.min.x) / bar.Width();
        };
        const float one = Enemy().StarFill(1);
        const float two = Enemy().StarFill(2);
        // Checks that this level really differs from an even split; otherwise the loop could pass
        // with marks fixed in the layout.
        if (level == 22) {
            EXPECT_LT(one, 0.5f) << "a level whose first star comes before half";
        }
        EXPECT_NEAR(at("OneStarMark"), one, 1e-3f);
        EXPECT_NEAR(at("StarSlot1"), one, 1e-3f);
        EXPECT_NEAR(at("TwoStarsMark"), two, 1e-3f);
        EXPECT_NEAR(at("StarSlot2"), two, 1e-3f);
    }
}

TEST_F(BattleScreenTest, TheSkillButtonIsCoveredUntilChargedSelectsOnceAndCoversAgainWhenFired) {
    StartBattle();
    Core::Skills::Skill* skill = world->FindObjectOfType<Core::Player>()->SelectedSkill();
    ASSERT_NE(skill, nullptr);
    Engine::SceneObject& cover = Part("Cover");
    Engine::Image& bar = *Part("SkillFill").GetComponent<Engine::Image>();
    EXPECT_TRUE(cover.ActiveSelf()) << "an airstrike does not start charged";
    EXPECT_EQ(Label("SkillName").GetText(), "Airstrike");

    Tap("SkillButton");
    EXPECT_FALSE(skill->Selected()) << "a press while covered changes nothing";

    // No Step follows before the two checks, so bar and cover have to take the new amount within
    // this call.
    skill->SetCurrentFillAmount(skill->FillAmountRequired() * 0.5f);
    EXPECT_NEAR(bar.fillAmount, 0.5f, 1e-5f);
    EXPECT_NEAR(cover.GetComponent<Engine::Image>()->fillAmount, 0.5f, 1e-5f);
    skill->SetCurrentFillAmount(skill->FillAmountRequired());
    Step();
    ASSERT_TRUE(skill->CanSkillBeUsed());
    EXPECT_FALSE(cover.ActiveSelf()) << "ready: the cover goes";

    Tap("SkillButton");
    EXPECT_TRUE(skill->Selected());
    EXPECT_TRUE(skill->IsInUse());
    Tap("SkillButton");
    EXPECT_TRUE(skill->Selected()) << "no cancel";

    // Fires the skill directly at a point among the enemies instead of through a tap on the
    // ground. The cover must be back and the bar empty with no frame in between.
    skill->Activate(world->FindObjectOfType<Core::EnemyManager>()->BlockCentre());
    EXPECT_TRUE(cover.ActiveSelf());
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
}

TEST_F(BattleScreenTest, ASkillThatStartsChargedShowsNoCoverAndAFullBarFromTheFirstFrame) {
    // Made before StartBattle so the skill is loaded from the changed file. As a local it is
    // destroyed at the end of the test body, before the fixture is torn down.
    ChangedAssets assets("templates/skills/Airstrike.json", R"("canBeUsedImmediately": false)",
                         R"("canBeUsedImmediately": true)");
    StartBattle();
    Core::Skills::Skill* skill = world->FindObjectOfType<Core::Player>()->SelectedSkill();
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->CanBeUsedImmediately());
    EXPECT_FALSE(Part("Cover").ActiveSelf());
    EXPECT_FLOAT_EQ(Part("SkillFill").GetComponent<Engine::Image>()->fillAmount, 1.0f);
    Tap("SkillButton");
    EXPECT_TRUE(skill->Selected()) << "ready at once";
}

TEST_F(BattleScreenTest, TheMoneyLabelShowsTheMoneyTheBattleBeganWith) {
    StartBattle({"Rifleman"}, 1234);
    EXPECT_EQ(Label("Money").GetText(), "1234");
    // The balance really changes here, and five frames pass, so a label that followed the money
    // would show 50.
    Core::MoneySystem::Instance().SetMoney(50);
    Step(5);
    EXPECT_EQ(Label("Money").GetText(), "1234") << "set once, when the screen opens";
}

TEST_F(BattleScreenTest, TheUnitBarRaisesTheSelectedSlotAndCountsWhatTheEnergyPays) {
    StartBattle({"Rifleman", "Flamethrower", "HeavyInfantry"});
    const auto& slots = world->FindObjectOfType<UI::Core::UnitSelectionPanelUI>()->Slots();
    ASSERT_EQ(slots.size(), 3u);
    // A raised slot has a y that is 100 smaller than that of a slot at rest.
    auto y = [](UI::ShopUI::UnitSelectionSlotUI& slot) {
        return slot.Object().GetComponent<Engine::RectTransform>()->anchoredPosition.y;
    };
    auto nameShown = [](UI::ShopUI::UnitSelectionSlotUI& slot) {
        for (auto* child : slot.GetTransform().Children()) {
            if (child->Object().Name() == "Name") return child->Object().ActiveSelf();
        }
        return false;
    };
    // The second slot is not selected at the start, so its height serves as the resting height for
    // all later comparisons.
    const float rest = y(*slots[1]);
    EXPECT_FLOAT_EQ(y(*slots[0]), rest - 100.0f) << "the first slot starts raised";
    EXPECT_TRUE(nameShown(*slots[0]));
    EXPECT_EQ(Spawner().CurrentUnitToSpawnPrefab().Path(), slots[0]->UnitPrefab().Path());

    Tap("UnitSlot");  // the first slot again: nothing changes
    EXPECT_FLOAT_EQ(y(*slots[0]), rest - 100.0f);

    Engine::TemplateRef<Core::Damageables::Units::Unit> third = slots[2]->UnitPrefab();
    // A tap by name reaches the first slot, so the third one is tapped at the centre of its
    // button.
    TapAt(CentreOf(*slots[2]->Button()));  // the click lands on the second frame of the tap
    EXPECT_EQ(Spawner().CurrentUnitToSpawnPrefab().Path(), third.Path());
    EXPECT_FALSE(nameShown(*slots[2]));
    EXPECT_FALSE(nameShown(*slots[0]));
    // The waits stand on both sides of the 0.18 s delay: after 0.15 s the name is still hidden,
    // after 0.15 + 0.05 = 0.20 s it is shown. The further 0.45 s lets both slots finish moving
    // before their heights are compared.
    Testing::StepSeconds(*world, 0.15f);
    EXPECT_FALSE(nameShown(*slots[2]));
    Testing::StepSeconds(*world, 0.05f);
    EXPECT_TRUE(nameShown(*slots[2])) << "the name shows 0.18 s after the press";
    Testing::StepSeconds(*world, 0.45f);
    EXPECT_NEAR(y(*slots[2]), rest - 100.0f, 0.01f);
    EXPECT_NEAR(y(*slots[0]), rest, 0.01f);

    auto count = [](UI::ShopUI::UnitSelectionSlotUI& slot) {
        for (auto* child : slot.GetTransform().Children()) {
            if (child->Object().Name() == "CountBadge") {
                return child->Children()[0]->Object().GetComponent<Engine::Text>()->GetText();
            }
        }
        return std::string();
    };
    // The badge shows whole units only: 25 / 6 is 4.17, so 4, and 100 / 6 is 16.67, so 16. The
    // flamethrower's 2 means a cost above 8.33 and at most 12.5. The badges are read without a
    // Step, so they must follow the energy at once.
    Spawner().SetCurrentSpawnEnergy(25.0f);
    EXPECT_EQ(count(*slots[0]), "4") << "25 energy pays for four riflemen at 6";
    EXPECT_EQ(count(*slots[1]), "2");
    Spawner().SetCurrentSpawnEnergy(100.0f);
    EXPECT_EQ(count(*slots[0]), "16");
}

}  // namespace
