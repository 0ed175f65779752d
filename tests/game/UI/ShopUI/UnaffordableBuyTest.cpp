/*
 * Checks how buy buttons look and answer when the money falls short, on the start screen's offer,
 * a shop card, the unit upgrade panel and the skill upgrade panel. Two helpers carry the checks:
 * one compares the colours of a button and its price, the other taps the button and follows the
 * refusal. The test moves the money around the prices, so the order of its steps matters: a helper
 * relies on the amount set just before it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "game/UI/AffordableButton.h"
#include "game/UI/CheapestUnitUI.h"
#include "game/UI/ShopUI/SkillUpgradePanelUI.h"
#include "game/UI/ShopUI/UnitUpgradePanelUI.h"
#include "game/Utils/UI/Theme.h"
#include "tests/game/UI/ShopUI/ShopPanelWorld.h"

namespace {

using ShopTesting::UnitType;

// The start screen and shop of level 3 as they ship, with less money than their prices.
struct UnaffordableBuy : ShopTesting::ShopPanelTest {
    static glm::vec4 Danger() { return Utils::UI::Theme::Current().Color("danger"); }
    // The shake is measured on the anchored position, in interface units sideways from the
    // button's anchor.
    static float X(const Engine::Button& button) {
        return button.Object().GetComponent<Engine::RectTransform>()->anchoredPosition.x;
    }
    // A running count for the whole world, so callers compare it before and after a tap.
    int Denials() { return UI::AffordableButton::DenialsOf(*world).count; }

    // A tap on a button the money does not pay for: nothing is bought, it shakes and settles
    // back where it was, and the denial is counted (its sound plays with it).
    void ExpectDeniedTap(Engine::Button& button, const std::function<int()>& owned) {
        // The state is read before the tap, since Tap itself steps two frames and the shake may
        // have begun by the time it returns. The callable is asked again afterwards, so it can
        // stand for a number of units or an upgrade level.
        const int money = Money().Money();
        const int bought = owned();
        const int denials = Denials();
        const float rest = X(button);
        Tap(button);
        EXPECT_EQ(Money().Money(), money);
        EXPECT_EQ(owned(), bought);
        EXPECT_EQ(Denials(), denials + 1);
        // Keeps the largest distance over twelve frames, because a single frame could catch the
        // button while it passes its resting place.
        float furthest = 0.0f;
        for (int frame = 0; frame < 12; ++frame) {
            furthest = std::max(furthest, std::abs(X(button) - rest));
            Step();
        }
        EXPECT_GT(furthest, 5.0f) << button.Object().Name() << " shakes";
        Step(30);
        EXPECT_FLOAT_EQ(X(button), rest) << "and settles back";
    }
    // Works in both directions: with false it demands that the price is not in the danger colour
    // and the button is not dimmed. The button must stay interactable either way, or a tap could
    // not be refused visibly.
    static void ExpectLooksUnaffordable(const Engine::Button& button, const Engine::Text& price, bool unaffordable) {
        EXPECT_EQ(price.color == Danger(), unaffordable) << button.Object().Name();
        EXPECT_EQ(button.normalColor.x < 0.9f, unaffordable) << button.Object().Name() << " dimmed";
        EXPECT_FLOAT_EQ(button.normalColor.w, 1.0f) << "dimmed, not see-through";
        EXPECT_TRUE(button.Interactable()) << "it still answers a tap";
    }
};

TEST_F(UnaffordableBuy, TheStartScreensOfferTheShopsCardsAndTheUpgradePanelLookItAndAnswerATap) {
    Money().RestoreState({100});  // the flamethrower costs 150, the heavy infantry 250
    Core::GameManager::Instance().SetState(Core::GameState::Start);
    Step();
    auto* offer = world->FindObjectOfType<UI::CheapestUnitUI>();
    ASSERT_NE(offer, nullptr);
    Engine::Button& offerButton = *offer->BuyButton();
    Engine::Text* offerPriceLabel = nullptr;
    for (Engine::Text* label : offer->Object().GetComponentsInChildren<Engine::Text>(true)) {
        if (label->Object().Name() == "Price") offerPriceLabel = label;
    }
    ASSERT_NE(offerPriceLabel, nullptr);
    Engine::Text& offerPrice = *offerPriceLabel;
    ASSERT_EQ(offerPrice.GetText(), "150");
    ExpectLooksUnaffordable(offerButton, offerPrice, true);
    ExpectDeniedTap(offerButton, [this] { return static_cast<int>(Roster().BoughtUnits().size()); });

    // Money equal to the price is enough. No frame is stepped before the check, so the look has to
    // follow the change of money at once.
    Money().SetMoney(150);
    ExpectLooksUnaffordable(offerButton, offerPrice, false);
    // Back below the heavy infantry's price for the shop card that comes next.
    Money().SetMoney(100);

    OpenShop();
    auto& heavy = Card(UnitType::HeavyInfantry);
    ExpectLooksUnaffordable(*heavy.BuyUnitButton(), *heavy.PriceText(), true);
    ExpectDeniedTap(*heavy.BuyUnitButton(), [this] { return static_cast<int>(Roster().BoughtUnits().size()); });
    Money().SetMoney(250);
    ExpectLooksUnaffordable(*heavy.BuyUnitButton(), *heavy.PriceText(), false);

    auto rifleman = Upgrades().GetUnitUpgradeByType(UnitType::Rifleman);
    // One coin under the current cost, the closest amount that must still be refused.
    Money().SetMoney(rifleman->CurrentCost() - 1);
    Tap(*Card(UnitType::Rifleman).OpenUpgradeMenuButton());
    UI::ShopUI::UnitUpgradePanelUI* panel = shop->UnitUpgradePanel();
    ASSERT_TRUE(panel && panel->Object().ActiveInHierarchy());
    ExpectLooksUnaffordable(*panel->UpgradeButton(), *panel->UpgradeCostText(), true);
    ExpectDeniedTap(*panel->UpgradeButton(), [&rifleman] { return rifleman->CurrentLevel(); });
    // The refused tap left the level alone, so the cost is unchanged and this amount meets it
    // exactly.
    Money().SetMoney(rifleman->CurrentCost());
    ExpectLooksUnaffordable(*panel->UpgradeButton(), *panel->UpgradeCostText(), false);
    Tap(*panel->CloseButton());

    // The equipped skill's upgrade panel, from its entry in the shop.
    Money().SetMoney(0);
    UI::ShopUI::SkillSelectionUI* entry = nullptr;
    for (auto* candidate : world->FindObjectsOfType<UI::ShopUI::SkillSelectionUI>()) {
        // Takes the first entry found whose skill is available, so the test does not depend on
        // which skill that is.
        if (!entry && candidate->IsSkillAvailable()) entry = candidate;
    }
    ASSERT_NE(entry, nullptr);
    shop->OpenSkillUpgradePanel(*entry);
    UI::ShopUI::SkillUpgradePanelUI* skillPanel = shop->SkillUpgradePanel();
    ASSERT_TRUE(skillPanel && skillPanel->Object().ActiveInHierarchy());
    Engine::Button& skillBuy = *skillPanel->UpgradeButton();
    Engine::Text* skillCost = nullptr;
    for (Engine::Text* label : skillBuy.Object().GetComponentsInChildren<Engine::Text>(true)) {
        if (label->Object().Name() == "Cost") skillCost = label;
    }
    ASSERT_NE(skillCost, nullptr);
    ExpectLooksUnaffordable(skillBuy, *skillCost, true);
    // The upgrade is looked up from the chosen entry's skill, so the level watched below belongs
    // to the panel that is open.
    auto skillUpgrade =
        Upgrades().GetSkillUpgradeByType(Core::PrefabStorage::Instance().SkillOf(entry->SkillPrefab())->SkillType());
    ExpectDeniedTap(skillBuy, [&skillUpgrade] { return skillUpgrade->CurrentLevel(); });
}

}  // namespace
