/*
 * Drives the skill part of the shop through simulated taps and compares what the entries and the
 * upgrade panel show with the roster and the upgrade levels. A test sets the level, money or
 * upgrade state first, then opens the shop, finds an entry by its skill type and goes on from
 * there. The shop has one upgrade panel that serves whichever skill was opened last, so a
 * reference to it stays usable while the tests close it and open it for another skill.
 */
#include <gtest/gtest.h>

#include "game/Core/GameManager.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/UI/ShopUI/SkillUpgradePanelUI.h"
#include "tests/game/UI/ShopUI/ShopPanelWorld.h"

namespace {

using Core::Skills::SkillType;
using ShopTesting::ShopPanelTest;

struct SkillSelectionUI : ShopPanelTest {
    // Looks the entry up by the type of the skill its prefab resolves to, skipping null entries.
    // It throws when nothing matches, so the returned reference needs no check. Call it after
    // OpenShop, as the panel has to be in the world.
    UI::ShopUI::SkillSelectionUI& Entry(SkillType type) {
        for (const auto& entry : world->FindObjectOfType<UI::ShopUI::SkillSelectionPanel>()->SkillSelectionUis()) {
            if (entry && Core::PrefabStorage::Instance().SkillOf(entry->SkillPrefab())->SkillType() == type)
                return *entry;
        }
        throw std::runtime_error("no entry of the skill type");
    }
    // Reads the roster and not the interface, so a test can tell a moved mark from a skill that is
    // really equipped.
    SkillType Equipped() { return Core::PrefabStorage::Instance().SkillOf(Roster().CurrentSkillPrefab())->SkillType(); }
};

TEST_F(SkillSelectionUI, ASkillAboveTheCurrentLevelIsCoveredAndOpensNoPanel) {
    Core::GameManager::Instance().SetCurrentLevel(3);  // the nuke comes at level 5, the nova at 3
    OpenShop();
    auto& nuke = Entry(SkillType::Nuke);
    EXPECT_TRUE(Shown(nuke.NotAvailableCover()));
    EXPECT_FALSE(Shown(nuke.OpenUpgradeMenuButton()));
    EXPECT_FALSE(Shown(nuke.MaxLevelButton()));
    // The button is hidden, so the method is called directly: the entry itself has to refuse, not
    // just its missing button.
    nuke.OpenUpgradeMenu();
    EXPECT_FALSE(Shown(shop->SkillUpgradePanel()));

    // The nova's level equals the current one, which is the boundary case: reaching the level is
    // enough to unlock it.
    auto& nova = Entry(SkillType::Supernova);
    EXPECT_FALSE(Shown(nova.NotAvailableCover()));
    Tap(*nova.OpenUpgradeMenuButton());
    ASSERT_TRUE(Shown(shop->SkillUpgradePanel()));
    EXPECT_EQ(shop->SkillUpgradePanel()->SkillNameText()->GetText(), "Supernova");
    EXPECT_EQ(shop->SkillUpgradePanel()->SkillDamageText()->GetText(), "35");
    EXPECT_EQ(shop->SkillUpgradePanel()->SkillRadiusText()->GetText(), "6");
    EXPECT_FALSE(Shown(shop->BackToStartArrow()));
}

TEST_F(SkillSelectionUI, EquippingFromThePanelMovesTheMarkAndIsSaved) {
    Core::GameManager::Instance().SetCurrentLevel(5);
    OpenShop();
    auto& airstrike = Entry(SkillType::Airstrike);
    auto& nuke = Entry(SkillType::Nuke);
    EXPECT_TRUE(airstrike.IsSelected()) << "the roster's default skill";
    EXPECT_TRUE(Shown(airstrike.SelectedEffect()));
    EXPECT_FALSE(Shown(nuke.SelectedEffect()));

    Tap(*nuke.OpenUpgradeMenuButton());
    Tap(*shop->SkillUpgradePanel()->EquipButton());
    EXPECT_TRUE(Shown(nuke.SelectedEffect()));
    EXPECT_FALSE(Shown(airstrike.SelectedEffect()));
    // The third entry is checked too, so the mark cannot have been left on or added to another
    // skill.
    EXPECT_FALSE(Shown(Entry(SkillType::Supernova).SelectedEffect()));
    EXPECT_EQ(Equipped(), SkillType::Nuke);
    EXPECT_EQ(Roster().CaptureState().skillPrefabIndex, 1) << "the saved record names the nuke";

    Tap(*shop->SkillUpgradePanel()->CloseButton());
    EXPECT_FALSE(Shown(shop->SkillUpgradePanel()));
    EXPECT_TRUE(Shown(shop->BackToStartArrow()));
}

TEST_F(SkillSelectionUI, ABoughtLevelRaisesTheEntryAndThePanelTheMaximumShowsTheMaxButton) {
    Money().SetMoney(10000);
    auto upgrade = Upgrades().GetSkillUpgradeByType(SkillType::Airstrike);
    // Two levels below the last, so that the first purchase below is an ordinary one and the
    // second reaches the maximum.
    upgrade->SetCurrentLevel(8);
    OpenShop();
    auto& airstrike = Entry(SkillType::Airstrike);
    Tap(*airstrike.OpenUpgradeMenuButton());
    auto& panel = *shop->SkillUpgradePanel();
    EXPECT_EQ(panel.SkillLevelText()->GetText(), "8");
    // The expected damage fits five percent of the base per level: level 8 gives 1 + 8 x 0.05 =
    // 1.4, and level 9 gives 1.45.
    EXPECT_EQ(panel.SkillDamageText()->GetText(), "84");  // 60 x 1.4
    EXPECT_EQ(panel.UpgradeCostText()->GetText(), std::to_string(upgrade->CurrentCost()));

    Tap(*panel.UpgradeButton());
    EXPECT_EQ(panel.SkillLevelText()->GetText(), "9");
    EXPECT_EQ(panel.SkillDamageText()->GetText(), "87");  // 60 x 1.45
    EXPECT_EQ(airstrike.LevelText()->GetText(), "Lv. 9");
    // Level 9 still has the ordinary button; the change to the max button comes at level 10.
    EXPECT_TRUE(Shown(airstrike.OpenUpgradeMenuButton()));

    Tap(*panel.UpgradeButton());
    EXPECT_EQ(upgrade->CurrentLevel(), 10);
    EXPECT_EQ(airstrike.LevelText()->GetText(), "Lv. 10");
    EXPECT_TRUE(Shown(airstrike.MaxLevelButton()));
    EXPECT_FALSE(Shown(airstrike.OpenUpgradeMenuButton()));
    const int money = Money().Money();
    // Called directly, past the button, to show that the method itself neither raises the level
    // nor takes money at the maximum.
    panel.UpgradeLevel();
    EXPECT_EQ(upgrade->CurrentLevel(), 10);
    EXPECT_EQ(Money().Money(), money) << "the tenth level is the last";
}

// Airstrike at its last level, the nuke equipped: the max button still opens the panel,
// whose buy button is greyed and whose equip button takes the airstrike back.
TEST_F(SkillSelectionUI, ASkillAtItsMaximumCanBeEquippedAgainFromItsMaxButton) {
    Core::GameManager::Instance().SetCurrentLevel(5);
    Upgrades().GetSkillUpgradeByType(SkillType::Airstrike)->SetCurrentLevel(10);
    OpenShop();
    auto& airstrike = Entry(SkillType::Airstrike);
    // The airstrike is the default skill, so the nuke has to be equipped first; otherwise there
    // would be nothing to take back.
    Tap(*Entry(SkillType::Nuke).OpenUpgradeMenuButton());
    auto& panel = *shop->SkillUpgradePanel();
    Tap(*panel.EquipButton());
    Tap(*panel.CloseButton());
    ASSERT_EQ(Equipped(), SkillType::Nuke);

    ASSERT_TRUE(Shown(airstrike.MaxLevelButton()));
    Tap(*airstrike.MaxLevelButton());
    ASSERT_TRUE(Shown(shop->SkillUpgradePanel()));
    EXPECT_EQ(panel.SkillNameText()->GetText(), "Airstrike");
    // Buying and equipping are separate: the buy button is off at the maximum while the equip
    // button beside it still works.
    EXPECT_FALSE(panel.UpgradeButton()->Interactable()) << "nothing more to buy";
    EXPECT_EQ(panel.EquipButtonText()->GetText(), "EQUIP");
    Tap(*panel.EquipButton());
    EXPECT_EQ(Equipped(), SkillType::Airstrike);
    EXPECT_TRUE(Shown(airstrike.SelectedEffect()));
    EXPECT_EQ(panel.EquipButtonText()->GetText(), "EQUIPPED");
}

TEST_F(SkillSelectionUI, TheEquippedSkillsPanelReadsEquippedAndEveryPanelSaysWhatItsSkillDoes) {
    Core::GameManager::Instance().SetCurrentLevel(5);
    OpenShop();
    auto& panel = *shop->SkillUpgradePanel();
    Tap(*Entry(SkillType::Airstrike).OpenUpgradeMenuButton());
    EXPECT_EQ(panel.EquipButtonText()->GetText(), "EQUIPPED");
    EXPECT_FALSE(panel.EquipButton()->Interactable());
    // A copy of the text, kept because the same label is rewritten when the panel opens for the
    // nuke.
    const std::string airstrikeLine = panel.SkillDescriptionText()->GetText();
    EXPECT_FALSE(airstrikeLine.empty());
    Tap(*panel.CloseButton());

    Tap(*Entry(SkillType::Nuke).OpenUpgradeMenuButton());
    EXPECT_EQ(panel.EquipButtonText()->GetText(), "EQUIP");
    EXPECT_TRUE(panel.EquipButton()->Interactable());
    EXPECT_FALSE(panel.SkillDescriptionText()->GetText().empty());
    EXPECT_NE(panel.SkillDescriptionText()->GetText(), airstrikeLine);
    // The caption and the button must change while the panel stays open, without closing and
    // opening it again.
    Tap(*panel.EquipButton());
    EXPECT_EQ(panel.EquipButtonText()->GetText(), "EQUIPPED");
    EXPECT_FALSE(panel.EquipButton()->Interactable());
}

TEST_F(SkillSelectionUI, ATapOnALockedSkillSaysWhatItDoesAndTheLevelThatUnlocksIt) {
    // Level 3 keeps the nuke locked but has the nova unlocked, and the test needs one of each.
    Core::GameManager::Instance().SetCurrentLevel(3);
    OpenShop();
    auto& nuke = Entry(SkillType::Nuke);
    auto& row = *world->FindObjectOfType<UI::ShopUI::SkillSelectionPanel>();
    EXPECT_EQ(nuke.UnlockLevelText()->GetText(), "LEVEL 5");
    EXPECT_TRUE(Shown(nuke.UnlockLevelText()));
    EXPECT_FALSE(Shown(row.UnlockHint()));

    Tap(*nuke.LockedButton());
    ASSERT_TRUE(Shown(row.UnlockHint()));
    EXPECT_EQ(row.UnlockHintText()->GetText(), "Nuke unlocks at level 5");
    EXPECT_EQ(row.UnlockHintDescription()->GetText(),
              Core::PrefabStorage::Instance().SkillOf(nuke.SkillPrefab())->Description());
    EXPECT_FALSE(Shown(shop->SkillUpgradePanel())) << "a locked skill opens no panel";
    // Steps a tenth of a second past the hint's duration, so that rounding in the frame times
    // cannot leave it showing.
    Testing::StepSeconds(*world, UI::ShopUI::SkillSelectionPanel::UnlockHintSeconds + 0.1f);
    EXPECT_FALSE(Shown(row.UnlockHint())) << "the hint goes by itself";

    // The first hint has run out, so a second tap is needed before the test can see a panel
    // replace it.
    Tap(*nuke.LockedButton());
    ASSERT_TRUE(Shown(row.UnlockHint()));
    Tap(*Entry(SkillType::Supernova).OpenUpgradeMenuButton());
    EXPECT_FALSE(Shown(row.UnlockHint())) << "an opened panel takes its place";

    EXPECT_FALSE(Shown(Entry(SkillType::Supernova).LockedButton())) << "an unlocked skill has no locked cover";
}

}  // namespace
