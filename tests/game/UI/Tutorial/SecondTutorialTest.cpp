#include <gtest/gtest.h>

#include <algorithm>

#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/Damageables/Units/UnitType.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/Popups/SecondTutorialStartPopup.h"
#include "game/UI/ShopUI/BattleDeckUi.h"
#include "game/UI/ShopUI/UnitShopCard.h"
#include "tests/game/UI/ScreenWorld.h"

namespace {

using Core::Damageables::Units::UnitType;
using UI::Popups::SecondTutorialStartPopup;

// The shipped second level opened for a player who has not seen its tutorial, with money
// for the offer and an upgrade; every press goes through the input path.
struct SecondTutorial : GameTesting::ScreenWorld {
    SecondTutorialStartPopup* tutorial = nullptr;

    void Open(const std::vector<UnitType>& owned = {}, const std::vector<UnitType>& deck = {}) {
        BootToLoadedLevel(2);
        auto& roster = Core::CurrentUnitSkillSelection::Instance();
        auto& catalogue = Core::PrefabStorage::Instance();
        for (UnitType type : owned) roster.BoughtUnits().push_back(catalogue.GetUnitByType(type));
        if (!deck.empty()) roster.CurrentlySelectedUnits().clear();
        for (UnitType type : deck) roster.CurrentlySelectedUnits().push_back(catalogue.GetUnitByType(type));
        Core::MoneySystem::Instance().SetMoney(1000);
        Tap("GoButton");
        ASSERT_TRUE(StepUntil([this] { return State() == Core::GameState::SecondTutorialStart; }, 10));
        Step(2);
        tutorial = world->FindObjectOfType<SecondTutorialStartPopup>();
        ASSERT_NE(tutorial, nullptr);
    }
    void Press(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        TapAt(CentreOf(*button));
    }
    bool Shown(Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
    std::vector<UnitType> Selected() {
        std::vector<UnitType> types;
        for (const auto& unit : Core::CurrentUnitSkillSelection::Instance().CurrentlySelectedUnits()) {
            types.push_back(Core::PrefabStorage::Instance().UnitOf(unit)->UnitType());
        }
        return types;
    }
    UI::ShopUI::UnitShopCard& Card() { return *tutorial->FlamethrowerShopCard(); }
};

TEST_F(SecondTutorial, EachStepLiftsOnlyItsElementAndAddsTheNext) {
    Open();
    ASSERT_TRUE(Shown(tutorial->BuyCheapestBackground()));
    Tap("FightButton");
    EXPECT_EQ(State(), Core::GameState::SecondTutorialStart) << "under the background the fight button takes no tap";
    Tap("ShopButton");
    EXPECT_EQ(world->FindObjectOfType<UI::ShopUI::UnitShopCard>(), nullptr) << "nor does the shop button";

    Tap("CheapestUnitButton");
    EXPECT_FALSE(Shown(tutorial->BuyCheapestBackground()));
    EXPECT_FALSE(Shown(tutorial->ShopButtonTutorialUI())) << "the shop hint waits for the claim";
    Step(30);  // the reward takes taps once it has settled (half a second)
    Tap("ClaimButton");
    EXPECT_TRUE(Shown(tutorial->ShopButtonTutorialUI()));

    Tap("ShopButton");
    EXPECT_FALSE(Shown(tutorial->ShopButtonTutorialUI()));
    Step(15);
    EXPECT_TRUE(Shown(tutorial->UnitMoveBackground())) << "the card moves 0.2 s after the shop opened";
    Step(100);
    ASSERT_NE(tutorial->FlamethrowerShopCard(), nullptr);
    EXPECT_EQ(Core::PrefabStorage::Instance().UnitOf(Card().UnitPrefab())->UnitType(), UnitType::Flamethrower);
    EXPECT_EQ(Card().CardPosition(), UI::ShopUI::CardPosition::BattleDeck) << "dropped inside the deck row";
    EXPECT_FALSE(Shown(tutorial->UnitMoveBackground()));
    ASSERT_TRUE(Shown(tutorial->TutorialUpgradeBackground()));
    EXPECT_EQ(Card().GetTransform().Parent(), &tutorial->TutorialUpgradeBackground()->GetTransform());

    Press(Card().OpenUpgradeMenuButton());
    EXPECT_FALSE(Shown(tutorial->TutorialUpgradeBackground()));
    ASSERT_TRUE(Shown(&tutorial->BuyUpgradeButton()->Object()));
    EXPECT_FALSE(tutorial->CloseUpgradesButton()->Interactable());
    Press(tutorial->CloseUpgradesButton());
    EXPECT_TRUE(Shown(&tutorial->BuyUpgradeButton()->Object())) << "the panel stays until a level is bought";
    const int money = Core::MoneySystem::Instance().Money();
    Press(tutorial->BuyUpgradeButton());
    EXPECT_LT(Core::MoneySystem::Instance().Money(), money);
    EXPECT_TRUE(tutorial->CloseUpgradesButton()->Interactable());
    Press(tutorial->CloseUpgradesButton());
    EXPECT_FALSE(Shown(&tutorial->BuyUpgradeButton()->Object()));

    ASSERT_TRUE(Shown(tutorial->BackToStartBackground()));
    Tap("BackToStartArrow");
    ASSERT_TRUE(Shown(tutorial->StartBackground()));
    EXPECT_FALSE(Game().ShowedSecondLevelTutorial());
    Tap("FightButton");
    EXPECT_EQ(State(), Core::GameState::Playing);
    EXPECT_TRUE(Game().ShowedSecondLevelTutorial());
    EXPECT_EQ(Selected(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::Flamethrower}));
}

// A deck row that is not where the finger carries the card (here moved away while the card
// travels): the card goes back to the collection, is still shown for its upgrade, and the
// battle still gets the Flamethrower.
TEST_F(SecondTutorial, ACardNotDroppedInTheDeckIsPutBackAndStillShownForItsUpgrade) {
    Open();
    Tap("CheapestUnitButton");
    Step(30);
    Tap("ClaimButton");
    Tap("ShopButton");
    auto* deck = world->FindObjectOfType<UI::ShopUI::BattleDeckUi>();
    ASSERT_NE(deck, nullptr);
    deck->Object().GetComponent<Engine::RectTransform>()->anchoredPosition.y += 3000.0f;
    Step(static_cast<int>((SecondTutorialStartPopup::CardMoveDelay + SecondTutorialStartPopup::CardFollowDuration) * 60) + 5);
    ASSERT_NE(tutorial->FlamethrowerShopCard(), nullptr);
    deck->Object().GetComponent<Engine::RectTransform>()->anchoredPosition.y -= 3000.0f;
    EXPECT_EQ(Card().CardPosition(), UI::ShopUI::CardPosition::Collection);
    ASSERT_TRUE(Shown(tutorial->TutorialUpgradeBackground()));
    EXPECT_EQ(Card().GetTransform().Parent(), &tutorial->TutorialUpgradeBackground()->GetTransform());
    EXPECT_TRUE(Card().OpenUpgradeMenuButton()->Interactable()) << "its buttons are given back";
    Press(Card().OpenUpgradeMenuButton());
    Press(tutorial->BuyUpgradeButton());
    Press(tutorial->CloseUpgradesButton());
    Tap("BackToStartArrow");
    Tap("FightButton");
    EXPECT_EQ(Selected(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::Flamethrower}))
        << "added by the start button";
}

TEST_F(SecondTutorial, StartingWithTheFlamethrowerSelectedLeavesTheSelectionAlone) {
    Open({UnitType::Flamethrower}, {UnitType::Flamethrower, UnitType::Rifleman});
    tutorial->StartPlayingFromTutorial();
    EXPECT_EQ(State(), Core::GameState::Playing);
    EXPECT_EQ(Selected(), (std::vector<UnitType>{UnitType::Flamethrower, UnitType::Rifleman}));
}

}  // namespace
