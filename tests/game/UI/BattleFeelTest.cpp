#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/Core/UnitSelectionPanelUI.h"
#include "game/UI/GameUI.h"
#include "support/TestWorld.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;

namespace {

Engine::TemplateRef<Core::Damageables::Units::Unit> UnitTemplate(const std::string& name) {
    return {Engine::Assets::LoadTemplate("templates/units/player/" + name + ".json")};
}

// A battle of level 3 as it ships, from the Go button on, played by taps.
struct BattleFeelTest : GameTesting::ScreenWorld {
    void StartBattle(std::vector<std::string> deck = {"Rifleman"}) {
        BootToLoadedLevel(3);
        auto& roster = Core::CurrentUnitSkillSelection::Instance();
        roster.CurrentlySelectedUnits().clear();
        for (const auto& name : deck) {
            roster.BoughtUnits().push_back(UnitTemplate(name));
            roster.CurrentlySelectedUnits().push_back(UnitTemplate(name));
        }
        PlayFromLoadingScreen();
    }
    Core::UnitSpawner& Spawner() { return *world->FindObjectOfType<Core::UnitSpawner>(); }
    Core::Player& Player() { return *world->FindObjectOfType<Core::Player>(); }
    const std::vector<Engine::Ref<UI::ShopUI::UnitSelectionSlotUI>>& Slots() {
        return world->FindObjectOfType<UI::Core::UnitSelectionPanelUI>()->Slots();
    }
    static float Y(UI::ShopUI::UnitSelectionSlotUI& slot) {
        return slot.Object().GetComponent<Engine::RectTransform>()->anchoredPosition.y;
    }
};

TEST_F(BattleFeelTest, QuickReselectionsOnTheUnitBarEndWithEverySlotAtOneOfItsTwoHeights) {
    StartBattle({"Rifleman", "Flamethrower", "HeavyInfantry"});
    const auto& slots = Slots();
    ASSERT_EQ(slots.size(), 3u);
    const float rest = Y(*slots[1]);
    ASSERT_FLOAT_EQ(Y(*slots[0]), rest - 100.0f);

    // Each tap takes two frames; the raise and lower take 0.6 s, so every tap lands mid-motion.
    for (int slot : {1, 0, 1, 2, 0}) {
        TapAt(CentreOf(*slots[slot]->Button()));
        Testing::StepSeconds(*world, 0.1f);
    }
    Testing::StepSeconds(*world, 1.0f);
    EXPECT_NEAR(Y(*slots[0]), rest - 100.0f, 0.01f) << "the last one picked is raised by yMove";
    EXPECT_NEAR(Y(*slots[1]), rest, 0.01f);
    EXPECT_NEAR(Y(*slots[2]), rest, 0.01f);
    EXPECT_TRUE(slots[0]->IsSelected());
    EXPECT_EQ(Spawner().CurrentUnitToSpawnPrefab().Path(), slots[0]->UnitPrefab().Path());
}

}  // namespace
