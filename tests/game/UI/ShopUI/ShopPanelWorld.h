#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Finger.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/PrefabStorage.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/UI/ShopUI/BattleDeckUi.h"
#include "game/UI/ShopUI/CollectionUi.h"
#include "game/UI/ShopUI/ShopUi.h"
#include "game/UI/ShopUI/SkillSelectionPanel.h"
#include "game/UI/ShopUI/SkillSelectionUI.h"
#include "game/UI/ShopUI/UnitShopCard.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace ShopTesting {

using Core::Damageables::Units::UnitType;

// The game's services and the real third level scene on a 1080 x 1920 screen (one pixel per
// interface unit); OpenShop opens the shop from the level's start screen. The roster is set
// up before OpenShop, as a save would leave it.
struct ShopPanelTest : ::testing::Test {
    static constexpr std::int64_t Finger = 0;

    // Declared before the world, so it is destroyed after it and the folder outlives whatever uses
    // it.
    Testing::TempFolder data;
    std::unique_ptr<Engine::World> world;
    // Null until OpenShop finds it; the world owns the object, so the pointer ends with the world
    // in TearDown.
    UI::ShopUI::ShopUi* shop = nullptr;

    void SetUp() override {
        StartWorld(data.Path(), {1080.0f, 1920.0f}, false);
        world->Scenes().LoadSceneNow("Level3");
        Step(1);
    }

    // The persistent services on a screen of that size, with the data folder's save restored
    // when usesSaveFile is set.
    void StartWorld(const std::filesystem::path& dataFolder, glm::vec2 screen, bool usesSaveFile) {
        Engine::DataFolder::SetOverride(dataFolder);
        world = std::make_unique<Engine::World>();
        Analytics::AnalyticsServices::Of(*world).UseFolder(dataFolder);
        world->Scenes().LoadSceneList();
        Engine::UiEventSystem::Install(*world);
        Engine::Canvas::SetScreenSize(*world, screen);
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/GameServices.json"));
        SaveLoad::SaveLoadManager::Instance().SetUsesSaveFile(usesSaveFile);
    }

    void TearDown() override {
        world.reset();
        Engine::DataFolder::ClearOverride();
    }

    void Step(int frames = 1) { Testing::StepFrames(*world, frames); }

    // The start screen of the level, then its shop button, as the player opens the shop.
    void OpenShop() {
        Core::GameManager::Instance().SetState(Core::GameState::Start);
        // A frame for the start screen to react to the new state before its button is looked up
        // and its position read.
        Step();
        Engine::SceneObject* shopButton = world->FindByName("ShopButton");
        ASSERT_NE(shopButton, nullptr);
        Tap(*shopButton->GetComponent<Engine::Button>());
        shop = world->FindObjectOfType<UI::ShopUI::ShopUi>();
        ASSERT_NE(shop, nullptr);
    }

    // The start screen greets a bought unit over the shop; the player claims it to go on.
    void ClaimReward() {
        for (int frame = 0; frame < 600; ++frame) {
            if (Engine::Button* claim = App::Finger::FindPressable(*world, "ClaimButton")) {
                Tap(*claim);
                return;
            }
            Step();
        }
        FAIL() << "no reward to claim";
    }

    Core::CurrentUnitSkillSelection& Roster() { return Core::CurrentUnitSkillSelection::Instance(); }
    Core::MoneySystem& Money() { return Core::MoneySystem::Instance(); }
    Core::Upgrades::UpgradeManager& Upgrades() { return Core::Upgrades::UpgradeManager::Instance(); }
    Core::UnitTemplate UnitOf(UnitType type) { return Core::PrefabStorage::Instance().GetUnitByType(type); }
    // Writes straight into the bought list: no money is spent, and a type given twice is listed
    // twice.
    void Own(UnitType type) { Roster().BoughtUnits().push_back(UnitOf(type)); }
    // Replaces the whole deck in the given order without checking ownership; an empty list leaves
    // an empty deck.
    void SetDeck(std::initializer_list<UnitType> types) {
        Roster().CurrentlySelectedUnits().clear();
        for (UnitType type : types) Roster().CurrentlySelectedUnits().push_back(UnitOf(type));
    }
    // The order in the roster's data, which after a swap is not the order DeckRow reads from the
    // screen.
    std::vector<UnitType> RosterDeck() {
        std::vector<UnitType> types;
        for (const auto& unit : Roster().CurrentlySelectedUnits()) types.push_back(TypeOf(unit));
        return types;
    }
    static UnitType TypeOf(const Core::UnitTemplate& unit) {
        return Core::PrefabStorage::Instance().UnitOf(unit)->UnitType();
    }

    UI::ShopUI::BattleDeckUi& Deck() { return *world->FindObjectOfType<UI::ShopUI::BattleDeckUi>(true); }
    UI::ShopUI::CollectionUi& Collection() { return *world->FindObjectOfType<UI::ShopUI::CollectionUi>(true); }
    UI::ShopUI::UnitShopCard& Card(UnitType type) {
        for (const auto& card : Collection().UnitShopCards()) {
            if (card && TypeOf(card->UnitPrefab()) == type) return *card;
        }
        throw std::runtime_error("no card of the unit type");
    }
    // The deck row left to right, as the player sees it.
    std::vector<UnitType> DeckRow() {
        std::vector<UnitType> types;
        for (Engine::Transform* child : Deck().HorizontalLayout()->GetTransform().Children()) {
            if (auto* card = child->Object().GetComponent<UI::ShopUI::UnitShopCard>())
                types.push_back(TypeOf(card->UnitPrefab()));
        }
        return types;
    }
    std::vector<UnitType> CollectionGrid() {
        std::vector<UnitType> types;
        for (Engine::Transform* child : Collection().GridLayout()->GetTransform().Children()) {
            if (auto* card = child->Object().GetComponent<UI::ShopUI::UnitShopCard>())
                types.push_back(TypeOf(card->UnitPrefab()));
        }
        return types;
    }

    static glm::vec2 CentreOf(const Engine::Component& part) {
        return part.Object().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }
    // Null counts as not shown, and so does an active part under an inactive parent.
    static bool Shown(const Engine::Component* part) { return part && part->Object().ActiveInHierarchy(); }
    static bool Shown(const Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

    // A finger pressed on `from`, slid to `to` over several frames and lifted there.
    void Drag(glm::vec2 from, glm::vec2 to, int moves = 6) {
        Engine::Input& input = Engine::Input::Of(*world);
        input.FeedFingerDown(Finger, from);
        Step();
        // With 6 moves the finger goes 1/6, 2/6 and so on to 6/6, so it rests exactly on the
        // target before it lifts. The cast keeps the fraction from being cut to 0 by integer
        // division.
        for (int i = 1; i <= moves; ++i) {
            input.FeedFingerMove(Finger, from + (to - from) * (static_cast<float>(i) / moves));
            Step();
        }
        input.FeedFingerUp(Finger, to);
        Step();
    }
    // A tap at the centre of the element, as a finger would.
    void Tap(const Engine::Component& part) {
        Engine::Input& input = Engine::Input::Of(*world);
        // Read once, so press and release land on the same point even if the element moves in
        // between.
        const glm::vec2 at = CentreOf(part);
        input.FeedFingerDown(Finger, at);
        Step();
        input.FeedFingerUp(Finger, at);
        Step();
    }
};

}  // namespace ShopTesting
