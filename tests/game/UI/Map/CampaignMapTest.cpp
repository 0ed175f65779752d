// The campaign map as a player meets it: opened from the start screen with a finger, on the
// shipped screens and levels, from saves written by BinaryFormatter with and without the stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/Map/CampaignMapPopup.h"
#include "tests/engine/io/SaveGraphSamples.h"
#include "tests/game/SaveLoad/MonoHarness.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;
using UI::Map::CampaignMapPopup;
using UI::Map::MapNodeState;

namespace {

constexpr const char* GameServicesId = "12601ef9-ad65-47fc-8826-50f0c0903aa4";

struct CampaignMapTest : GameTesting::ScreenWorld {
    std::filesystem::path SavePath() const { return data.Path() / "save.txt"; }

    // The save BinaryFormatter writes for a sample of SaveInterop.cs.
    void WriteMonoSave(const std::string& sample) {
        const auto& mono = SaveLoadTesting::MonoHarness::Get();
        if (!mono.SkipReason().empty()) GTEST_SKIP() << mono.SkipReason();
        ASSERT_EQ(mono.BuildError(), "");
        const auto written = mono.Run("SiegedropSave", "write " + SaveLoadTesting::Quoted(SavePath()) + " " + sample);
        ASSERT_EQ(written.status, 0) << written.output;
    }

    // Boots on the save, goes through the loading screen and opens the map from the start screen.
    CampaignMapPopup* OpenMapFromStartScreen() {
        BootToLoadedLevel();
        WaitForGo();
        Tap("GoButton");
        if (!StepUntil([this] { return State() == GameState::Start; }, 30)) return nullptr;
        Step(2);
        Tap("MapButton");
        StepUntil([this] { return world->FindObjectOfType<CampaignMapPopup>() != nullptr; }, 30);
        Step(2);
        return world->FindObjectOfType<CampaignMapPopup>();
    }

    static std::vector<int> ShownStars(const CampaignMapPopup& map) {
        std::vector<int> stars;
        for (const auto& node : map.Nodes()) stars.push_back(node->ShownStars());
        return stars;
    }
    static std::vector<MapNodeState> States(const CampaignMapPopup& map) {
        std::vector<MapNodeState> states;
        for (const auto& node : map.Nodes()) states.push_back(node->State());
        return states;
    }
    static std::vector<MapNodeState> Expected(int won, int count) {
        std::vector<MapNodeState> states(static_cast<std::size_t>(count), MapNodeState::Locked);
        std::fill_n(states.begin(), won, MapNodeState::Won);
        states[static_cast<std::size_t>(won)] = MapNodeState::Current;
        return states;
    }
    // Nothing cuts the path off at the viewport's edges: a node scrolled wholly out of the
    // viewport must be put away, or it is drawn and tapped beyond the bars. Counts the nodes
    // shown and fails on any node whose showing disagrees with where it lies.
    static int CheckShownNodesAreTheOnesInView(const CampaignMapPopup& map) {
        const Engine::UiRect view =
            map.Content()->GetTransform().Parent()->Object().GetComponent<Engine::RectTransform>()->WorldRect();
        std::vector<UI::Map::MapNodeUI*> all;
        for (const auto& node : map.Nodes()) all.push_back(node.Get());
        all.push_back(map.LoopNode());
        int shown = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Engine::UiRect r = all[i]->Object().GetComponent<Engine::RectTransform>()->WorldRect();
            const bool inView = r.max.y > view.min.y && r.min.y < view.max.y;
            EXPECT_EQ(all[i]->Object().ActiveInHierarchy(), inView) << "node " << i + 1;
            shown += inView ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(CampaignMapTest, ShowsTheStarsOfABinaryFormatterSaveAndTheCurrentLevelLeadsBackToTheStartScreen) {
    WriteMonoSave("stars");
    CampaignMapPopup* map = OpenMapFromStartScreen();
    ASSERT_NE(map, nullptr);
    const int count = world->Scenes().SceneCount();
    ASSERT_EQ(static_cast<int>(map->Nodes().size()), count);
    std::vector<int> expected(static_cast<std::size_t>(count), 0);
    std::copy_n(std::vector<int>{3, 1, 2, 3}.begin(), 4, expected.begin());
    EXPECT_EQ(ShownStars(*map), expected);
    EXPECT_EQ(States(*map), Expected(4, count));
    EXPECT_EQ(map->ProgressText()->GetText(), "Level 5 of " + std::to_string(count));
    EXPECT_EQ(map->StarsText()->GetText(), "9 / " + std::to_string(3 * count));
    EXPECT_EQ(map->LoopNode()->State(), MapNodeState::Locked);

    // A locked level says what opens it; the current one goes back to the start screen.
    TapAt(CentreOf(*map->Nodes()[5]->NodeButton()));
    EXPECT_EQ(map->HintText()->GetText(), "Win level 5 to open level 6");
    TapAt(CentreOf(*map->Nodes()[4]->NodeButton()));
    Step(2);
    EXPECT_EQ(world->FindObjectOfType<CampaignMapPopup>(), nullptr);
    EXPECT_EQ(State(), GameState::Start);
    EXPECT_NE(FindButton("FightButton"), nullptr);
}

TEST_F(CampaignMapTest, ASaveFromBeforeTheStarsWereKeptShowsNoStarsAndKeepsEverythingElse) {
    // BinaryFormatter's file from before the field existed, under the game's own entity id
    // (an id of the same length, so the file stays whole).
    auto bytes = SaveGraphSamples::readFile(SaveGraphSamples::fixture("mono-full-before-stars.nrbf"));
    const std::string sampleId = "0c5e6f0a-7d1b-4c1e-9a55-3f2b8e41d7a2";
    auto at = std::search(bytes.begin(), bytes.end(), sampleId.begin(), sampleId.end());
    ASSERT_NE(at, bytes.end());
    std::copy(GameServicesId, GameServicesId + sampleId.size(), at);
    SaveGraphSamples::writeFile(SavePath(), bytes);

    CampaignMapPopup* map = OpenMapFromStartScreen();
    ASSERT_NE(map, nullptr);
    const int count = world->Scenes().SceneCount();
    EXPECT_EQ(Game().CurrentLevel(), 3);
    EXPECT_EQ(ShownStars(*map), std::vector<int>(static_cast<std::size_t>(count), 0));
    EXPECT_EQ(States(*map), Expected(2, count));
    EXPECT_EQ(map->StarsText()->GetText(), "0 / " + std::to_string(3 * count));
}

TEST_F(CampaignMapTest, TheMapScrollsByDraggingAndStopsAtTheEndsOfThePath) {
    WriteMonoSave("stars");
    CampaignMapPopup* map = OpenMapFromStartScreen();
    ASSERT_NE(map, nullptr);
    const float start = map->ScrollOffset();
    EXPECT_GT(CheckShownNodesAreTheOnesInView(*map), 1);
    auto& input = Engine::Input::Of(*world);
    const glm::vec2 from = CentreOf(*map->Nodes()[4]->NodeButton()) + glm::vec2(120.0f, 0.0f);
    input.FeedFingerDown(0, from);
    Step();
    for (int i = 1; i <= 10; ++i) {
        input.FeedFingerMove(0, from + glm::vec2(0.0f, 20.0f * static_cast<float>(i)));
        Step();
    }
    input.FeedFingerUp(0, from + glm::vec2(0.0f, 200.0f));
    Step();
    EXPECT_GT(map->ScrollOffset(), start) << "a drag down brings the later levels into view";
    EXPECT_NE(world->FindObjectOfType<CampaignMapPopup>(), nullptr) << "a drag over a node is no tap";

    for (int i = 0; i < 30; ++i) {
        input.FeedFingerDown(0, from);
        Step();
        input.FeedFingerMove(0, from + glm::vec2(0.0f, 400.0f));
        Step();
        input.FeedFingerUp(0, from + glm::vec2(0.0f, 400.0f));
        Step();
    }
    EXPECT_FLOAT_EQ(map->ScrollOffset(), 0.0f) << "the top of the path stops at the top of the view";
    EXPECT_GT(CheckShownNodesAreTheOnesInView(*map), 1);
    EXPECT_FALSE(map->Nodes().front()->Object().ActiveInHierarchy()) << "the first level lies far below the view";
}

// Level 5 won with every star, then replayed and won with one: the map keeps the three.
TEST_F(CampaignMapTest, AWonLevelsStarsOnlyEverRise) {
    WriteMonoSave("stars");
    BootToLoadedLevel();
    PlayFromLoadingScreen();
    auto* enemy = world->FindObjectOfType<Core::EnemyManager>();
    ASSERT_NE(enemy, nullptr);
    for (auto& building : std::vector(enemy->Buildings())) building->TakeDamage(1e9f);
    for (auto& unit : std::vector(enemy->Units())) unit->TakeDamage(1e9f);
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Win; }));
    EXPECT_EQ(Game().BestStars(4), 3);
    Step(90);
    Tap("ReplayButton");
    Answer(true);
    ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading() && State() == GameState::Loading; }));
    PlayFromLoadingScreen();

    // Buildings fall one by one until the first star; then the last unit goes with no energy left.
    enemy = world->FindObjectOfType<Core::EnemyManager>();
    for (auto& building : std::vector(enemy->Buildings())) {
        if (enemy->Stars() >= 1) break;
        building->TakeDamage(1e9f);
        Step();
    }
    ASSERT_EQ(enemy->Stars(), 1);
    world->FindObjectOfType<Core::UnitSpawner>()->SetCurrentSpawnEnergy(0.0f);
    auto& soldier = Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/units/player/Rifleman.json"),
                                        glm::vec3(0.0f, 0.0f, -8.0f));
    Step(2);
    world->FindObjectOfType<Core::UnitSpawner>()->SetCurrentSpawnEnergy(0.0f);
    soldier.GetComponent<Core::Damageables::Damageable>()->TakeDamage(1e9f);
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Win; }));
    EXPECT_EQ(Game().BestStars(4), 3);

    Step(90);
    Tap("NextButton");
    ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading() && State() == GameState::Loading; }));
    WaitForGo();
    Tap("GoButton");
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Start; }, 30));
    Step(2);
    Tap("MapButton");
    StepUntil([this] { return world->FindObjectOfType<CampaignMapPopup>() != nullptr; }, 30);
    Step(2);
    auto* map = world->FindObjectOfType<CampaignMapPopup>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Nodes()[4]->ShownStars(), 3);
    EXPECT_EQ(map->Nodes()[4]->State(), MapNodeState::Won);
    EXPECT_EQ(map->Nodes()[5]->State(), MapNodeState::Current);
}

}  // namespace
