/*
 * Checks the unit upgrade panel through its label texts, then the number formatting those texts
 * rest on. The panel tests set a level or an amount of money, open the shop, open the panel
 * directly or by a tap on the rifleman's card, and read the labels back. They build expected
 * decimals with PanelNumberFormat itself, so they hold under any decimal separator. The last test
 * pins that formatter to literal text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "game/UI/ShopUI/PanelNumberFormat.h"
#include "game/UI/ShopUI/UnitUpgradePanelUI.h"
#include "tests/game/UI/ShopUI/ShopPanelWorld.h"

namespace {

using ShopTesting::ShopPanelTest;
using ShopTesting::UnitType;
using UI::ShopUI::PanelNumberFormat;

struct UnitUpgradePanelUI : ShopPanelTest {
    // A rifleman template with the given stats, under a name of its own.
    Core::UnitTemplate Soldier(float health, float cooldown, float spawnCost) {
        nlohmann::json root = Engine::Assets::ReadJson("templates/units/player/Rifleman.json");
        // On a non-const json, [] adds a missing key without an error. A stat renamed in the
        // template would therefore gain a stray field here while the real one kept its old value.
        auto& fields = root["components"][0]["fields"];
        fields["initialHealth"] = health;
        fields["attackCooldown"] = cooldown;
        fields["spawnCost"] = spawnCost;
        fields["damage"] = 25;
        // The cast drops the fraction, so 125 gives Soldier125.json, and two soldiers whose health
        // shares its whole part would share a path.
        const std::string path = "templates/units/test/Soldier" + std::to_string(static_cast<int>(health)) + ".json";
        return {std::make_shared<const Engine::Template>(Engine::Template{path, root})};
    }
    UI::ShopUI::UnitUpgradePanelUI& OpenPanel(const Core::UnitTemplate& unit) {
        shop->OpenUnitUpgradePanel(unit);
        return *shop->UnitUpgradePanel();
    }
};

TEST_F(UnitUpgradePanelUI, ShowsTheStatsOfTheCurrentLevelRoundedHalvesToEven) {
    Upgrades().GetUnitUpgradeByType(UnitType::Rifleman)->SetCurrentLevel(2);
    OpenShop();
    struct Case {
        float health;
        const char* shownHealth;
    };
    // At level 2 health is 1.1 times the base: 125 gives 137.5 and 135 gives 148.5. Rounding
    // halves up would show 138 and 149, so only the second case tells the two rules apart.
    for (const Case& c : {Case{125, "138"}, Case{135, "148"}}) {
        SCOPED_TRACE(c.health);
        auto& panel = OpenPanel(Soldier(c.health, 2.0f, 5.0f));
        EXPECT_EQ(panel.UnitHealthText()->GetText(), c.shownHealth) << "x 1.1 lies exactly halfway";
        EXPECT_EQ(panel.UnitLevelText()->GetText(), "2") << "the number alone";
        EXPECT_EQ(panel.UnitDamageText()->GetText(), "28");  // 27.5, to the even 28
        EXPECT_EQ(panel.UnitCdText()->GetText(), PanelNumberFormat::OneDecimal(1.8));
        EXPECT_EQ(panel.UnitSpawnEnergyText()->GetText(), PanelNumberFormat::OneDecimal(4.5));
        EXPECT_EQ(panel.UpgradeCostText()->GetText(), "350");  // 150 + 2 x 100
        // The path says Soldier, so this also shows that the name is not taken from the path.
        EXPECT_EQ(panel.UnitNameText()->GetText(), "Rifleman");
    }
}

TEST_F(UnitUpgradePanelUI, ARefusedPurchaseChangesNoLabelAndLogsNothingAPaidOneLogsAndMovesOn) {
    // One short of the 150 that the first upgrade costs.
    Money().SetMoney(149);
    OpenShop();
    Tap(*Card(UnitType::Rifleman).UpgradeOnClickButton());
    auto& panel = *shop->UnitUpgradePanel();
    auto labels = [&panel] {
        return std::vector<std::string>{panel.UnitLevelText()->GetText(),       panel.UnitHealthText()->GetText(),
                                        panel.UnitDamageText()->GetText(),      panel.UnitCdText()->GetText(),
                                        panel.UnitSpawnEnergyText()->GetText(), panel.UpgradeCostText()->GetText()};
    };
    const auto before = labels();
    EXPECT_EQ(before, (std::vector<std::string>{"0", "72", "8", PanelNumberFormat::OneDecimal(0.8),
                                                PanelNumberFormat::OneDecimal(6.0), "150"}));
    {
        // The block ends this capture before the next one starts, so each purchase is judged by
        // its own log.
        Engine::Log::Capture log;
        Tap(*panel.UpgradeButton());
        EXPECT_EQ(labels(), before);
        EXPECT_FALSE(log.Contains("Upgraded!!"));
        EXPECT_EQ(Money().Money(), 149);
    }
    Money().SetMoney(150);
    Engine::Log::Capture log;
    Tap(*panel.UpgradeButton());
    EXPECT_TRUE(log.Contains("Upgraded!!"));
    EXPECT_EQ(Money().Money(), 0);
    // Damage still reads 8, and 0.76 rounds to the same one decimal as 0.8. The level, health,
    // energy and cost labels are the ones that show the step.
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "76", "8", PanelNumberFormat::OneDecimal(0.76),
                                                  PanelNumberFormat::OneDecimal(5.7), "250"}));
    EXPECT_TRUE(Shown(&panel)) << "the panel stays open on the next level";
}

// Each stat shows what the next upgrade makes of it, and after the upgrade it is that value.
TEST_F(UnitUpgradePanelUI, ShowsEachStatsNextValueThatTheUpgradeThenGives) {
    Money().SetMoney(100000);
    auto upgrade = Upgrades().GetUnitUpgradeByType(UnitType::Rifleman);
    // Two levels below the top, so the two taps in the loop end exactly on the highest level.
    upgrade->SetCurrentLevel(upgrade->MaxLevel() - 2);
    OpenShop();
    Tap(*Card(UnitType::Rifleman).UpgradeOnClickButton());
    auto& panel = *shop->UnitUpgradePanel();
    auto shown = [](const Engine::Text* current) { return current->GetText(); };
    auto next = [&panel] {
        return std::vector<std::string>{panel.NextHealthText()->GetText(), panel.NextDamageText()->GetText(),
                                        panel.NextCdText()->GetText(), panel.NextSpawnEnergyText()->GetText()};
    };
    for (int step = 0; step < 2; ++step) {
        // Copied before the tap, because the same labels then move on to the level after.
        const auto promised = next();
        for (const std::string& value : promised) EXPECT_TRUE(value.starts_with("-> ")) << value;
        Tap(*panel.UpgradeButton());
        EXPECT_EQ(promised, (std::vector<std::string>{
                                "-> " + shown(panel.UnitHealthText()), "-> " + shown(panel.UnitDamageText()),
                                "-> " + shown(panel.UnitCdText()), "-> " + shown(panel.UnitSpawnEnergyText())}));
    }
    ASSERT_TRUE(upgrade->IsMaxLevel());
    EXPECT_EQ(next(), std::vector<std::string>(4, "")) << "nothing comes after the highest level";
}

TEST(PanelNumberFormat, OneDecimalUsesTheLocalesSeparatorAndFallsBackToAPoint) {
    EXPECT_EQ(PanelNumberFormat::OneDecimal(1.8, ","), "1,8");
    EXPECT_EQ(PanelNumberFormat::OneDecimal(4.5, "."), "4.5");
    EXPECT_EQ(PanelNumberFormat::OneDecimal(0.76, ","), "0,8");
    EXPECT_EQ(PanelNumberFormat::OneDecimal(12.0, ","), "12,0");
    EXPECT_EQ(PanelNumberFormat::SeparatorOfLocale("C"), ".");
    EXPECT_EQ(PanelNumberFormat::SeparatorOfLocale("xx_NOWHERE.UTF-8"), ".") << "a locale that is not installed";
    EXPECT_EQ(PanelNumberFormat::Rounded(137.5), "138");
    EXPECT_EQ(PanelNumberFormat::Rounded(148.5), "148");
    // A negative value that rounds to zero must not keep its sign as "-0".
    EXPECT_EQ(PanelNumberFormat::Rounded(-0.4), "0");
}

}  // namespace
