#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Finger.h"
#include "game/Core/Player.h"
#include "game/Core/PrefabStorage.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "tests/app/GameRun.h"
#include "tests/game/UI/ShopUI/ShopPanelWorld.h"

namespace {

namespace fs = std::filesystem;
using ShopTesting::UnitType;

constexpr glm::vec2 HeadlessScreen{540.0f, 960.0f};  // the screen of a headless run

using AppTesting::GameRun;

// The game's last output line and exit status, run headless on the data folder.
GameRun RunGame(const fs::path& data, const std::string& options) {
    return AppTesting::RunGameIn(data, options);
}

// A player's visit to the shop of level 3, written as a touch script for the game. Every
// gesture is rehearsed first in a world of its own that restores a copy of the same save on
// the same screen, so the script touches what the game will show at each moment.
struct ShopEndToEnd : ShopTesting::ShopPanelTest {
    static constexpr double Gap = 1.5;  // seconds between gestures in the script
    Testing::TempFolder played;
    nlohmann::json events = nlohmann::json::array();
    double clock = 0.0;

    void SetUp() override {}

    void Event(double t, const char* type, glm::vec2 at) {
        events.push_back({{"t", t}, {"type", type}, {"x", at.x}, {"y", at.y}});
    }
    void ScriptTap(glm::vec2 at, double after = Gap) {
        clock += after;
        Event(clock, "down", at);
        Event(clock + 0.05, "up", at);
    }
    void ScriptDrag(glm::vec2 from, glm::vec2 to) {
        clock += Gap;
        Event(clock, "down", from);
        for (int i = 1; i <= 6; ++i) Event(clock + 0.05 * i, "move", from + (to - from) * (i / 6.0f));
        Event(clock + 0.4, "up", to);
    }
    // A tap that the rehearsal makes on the button of this name, and the script after it.
    void TapNamed(const std::string& name, double after = Gap) {
        Engine::Button* button = App::Finger::FindPressable(*world, name);
        ASSERT_NE(button, nullptr) << name;
        ScriptTap(CentreOf(*button), after);
        Tap(*button);
    }
    void DragBoth(glm::vec2 from, glm::vec2 to) {
        ScriptDrag(from, to);
        Drag(from, to);
    }
};

TEST_F(ShopEndToEnd, MoneyEarnedInBattleBuysAUnitThatIsDraggedIntoTheDeckSpawnedAndSaved) {
    // Two levels won by the built-in player from a fresh data folder leave money and a save.
    const GameRun earned = RunGame(played.Path(), "--autoplay --levels 2 --seed 3 --result-json");
    ASSERT_EQ(earned.status, 0);
    const auto earnedResult = nlohmann::json::parse(earned.lastLine);
    ASSERT_EQ(earnedResult["level"], 3);
    ASSERT_GE(earnedResult["money"].get<int>(), 250) << "enough for the heavy infantry";
    const int moneyBefore = earnedResult["money"].get<int>();

    Testing::TempFolder copy;
    fs::copy_file(played.Path() / "save.txt", copy.Path() / "save.txt");
    StartWorld(copy.Path(), HeadlessScreen, true);
    Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/ui/LoadingScreen.json"));
    Step();
    ASSERT_EQ(Core::GameManager::Instance().CurrentLevel(), 3);
    ASSERT_EQ(Money().Money(), moneyBefore);
    world->Scenes().LoadSceneNow(*world->Scenes().SceneNameAt(Core::GameManager::Instance().CurrentLevelIndex()));
    Step();

    // The loading screen's Go, then the start screen's shop button.
    ScriptTap(CentreOf(*world->FindByName("GoButton")->GetComponent<Engine::RectTransform>()), 3.0);
    Core::GameManager::Instance().SetState(Core::GameState::Start);
    Step(30);
    TapNamed("ShopButton");
    ASSERT_NE(world->FindObjectOfType<UI::ShopUI::ShopUi>(), nullptr);

    // Buy the heavy infantry and claim it on the reward screen once that can be pressed.
    auto& heavy = Card(UnitType::HeavyInfantry);
    ScriptTap(CentreOf(*heavy.BuyUnitButton()));
    Tap(*heavy.BuyUnitButton());
    int frames = 0;
    while (!App::Finger::FindPressable(*world, "ClaimButton") && frames < 600) {
        Step();
        ++frames;
    }
    TapNamed("ClaimButton", frames / 60.0 + 1.0);

    // The heavy infantry into the deck beside what the tutorials left there (the rifleman and
    // the flamethrower), then those out of it.
    const Engine::UiRect deckArea = Deck().Object().GetComponent<Engine::RectTransform>()->ScreenRect();
    std::vector<UnitType> before = RosterDeck();
    ASSERT_LT(before.size(), 3u);
    DragBoth(CentreOf(heavy), {deckArea.min.x + 10.0f, deckArea.Center().y});
    before.push_back(UnitType::HeavyInfantry);
    ASSERT_EQ(RosterDeck(), before);
    for (UnitType other : before) {
        if (other != UnitType::HeavyInfantry) DragBoth(CentreOf(Card(other)), CentreOf(Collection()));
    }
    ASSERT_EQ(RosterDeck(), (std::vector<UnitType>{UnitType::HeavyInfantry}));

    TapNamed("BackToStartArrow");
    TapNamed("FightButton");
    ASSERT_TRUE(Core::GameManager::Instance().IsPlaying());

    // A finger held on the field drops units: the first point, up from the bottom, that does.
    Step(60);
    auto* player = world->FindObjectOfType<Core::Player>();
    std::optional<glm::vec2> field;
    for (float y = 900.0f; y > 400.0f && !field; y -= 60.0f) {
        const glm::vec2 at{270.0f, y};
        if (!Engine::UiEventSystem::RaycastAll(*world, at).empty()) continue;
        Engine::Input::Of(*world).FeedFingerDown(Finger, at);
        Step(10);
        Engine::Input::Of(*world).FeedFingerUp(Finger, at);
        Step();
        if (!player->Units().empty()) field = at;
    }
    ASSERT_TRUE(field) << "no point on the field spawns";
    clock += 2.0;
    Event(clock, "down", *field);
    Event(clock + 0.5, "up", *field);
    const double end = clock + 3.0;

    const fs::path script = played.Path() / "shop-visit.json";
    std::ofstream(script) << nlohmann::json{{"units", "pixels"}, {"events", events}}.dump();
    const GameRun visit = RunGame(
        played.Path(), "--script '" + script.string() + "' --seconds " + std::to_string(end) + " --result-json");
    ASSERT_EQ(visit.status, 0);
    const auto result = nlohmann::json::parse(visit.lastLine);
    EXPECT_EQ(result["scene"], "Level3");
    EXPECT_EQ(result["state"], "Playing");
    EXPECT_EQ(result["unitsOwned"], 3) << "the rifleman, the tutorial's flamethrower and the heavy infantry";
    EXPECT_EQ(result["money"], moneyBefore - 250);
    EXPECT_GT(result["unitsSpawned"].get<int>(), 0) << "the heavy infantry, the deck's only unit";

    // The quit wrote the save: a new start restores the bought unit and the deck of one.
    world.reset();
    StartWorld(played.Path(), HeadlessScreen, true);
    Step();
    EXPECT_TRUE(Roster().IsUnitBought(UnitOf(UnitType::HeavyInfantry)));
    EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{UnitType::HeavyInfantry}));
    EXPECT_EQ(Money().Money(), moneyBefore - 250) << "kill money is paid only when the level ends";
}

TEST_F(ShopEndToEnd, TheBuiltInPlayerTakesTheStrongestUnitsItOwnsIntoBattleAndUpgradesThem) {
    // After two won levels the built-in player buys what the offer and its money allow on the
    // third start screen; its shop visit then takes the cheapest unit and the two dearest it
    // owns into the deck and buys upgrade levels for them while the money lasts.
    const GameRun run = RunGame(played.Path(), "--autoplay --levels 3 --seed 2 --result-json");
    ASSERT_EQ(run.status, 0);
    const auto result = nlohmann::json::parse(run.lastLine);
    EXPECT_EQ(result["scene"], "Level3");
    EXPECT_GE(result["unitsOwned"].get<int>(), 4);
    EXPECT_GE(result["upgradeLevels"].get<int>(), 1);
    EXPECT_GT(result["unitsSpawned"].get<int>(), 1) << "more than one drop from a deck of three";

    StartWorld(played.Path(), HeadlessScreen, true);
    Step();
    std::vector<std::pair<int, UnitType>> owned;
    for (const auto& unit : Roster().BoughtUnits()) {
        const auto* data = Core::PrefabStorage::Instance().UnitOf(unit);
        owned.emplace_back(data->PurchasePrice(), data->UnitType());
    }
    std::sort(owned.begin(), owned.end());
    const std::vector<UnitType> deck = RosterDeck();
    ASSERT_EQ(deck.size(), 3u);
    EXPECT_NE(std::find(deck.begin(), deck.end(), owned.front().second), deck.end()) << "the cheapest goes along";
    EXPECT_NE(std::find(deck.begin(), deck.end(), owned.back().second), deck.end()) << "and the dearest";
    EXPECT_NE(std::find(deck.begin(), deck.end(), owned[owned.size() - 2].second), deck.end());
}

}  // namespace
