#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

// The win reward of the money system the game ships: base + level x increase.
int WinRewardBase(int level) {
    std::ifstream file(std::string(SIEGEDROP_SOURCE_DIR) + "/assets/templates/services/GameServices.json");
    const auto services = nlohmann::json::parse(file);
    for (const auto& component : services["components"]) {
        if (component["type"] != "Core.MoneySystem") continue;
        const auto& fields = component["fields"];
        return fields["fixedMoneyForLevel"].get<int>() + level * fields["moneyIncreasePerLevel"].get<int>();
    }
    ADD_FAILURE() << "no money system among the game services";
    return 0;
}

// A won level pays three times (the next level's base + the kill money) divided by the stars
// it reports, halves to even, and 120 more while the second tutorial has not been shown (a
// fresh data folder has not shown it).
void ExpectTheRewardOfTheReportedStars(const nlohmann::json& result) {
    const int stars = result["stars"].get<int>();
    ASSERT_GE(stars, 1);
    const int sum = 3 * (WinRewardBase(result["level"].get<int>()) + result["killMoney"].get<int>());
    const int reward = static_cast<int>(std::nearbyint(static_cast<double>(sum) / stars)) + 120;
    EXPECT_EQ(result["moneyOnLevel"].get<int>(), reward) << "the reward of " << stars << " stars";
    EXPECT_EQ(result["money"].get<int>(), reward) << "paid once into money that started at 0";
}

TEST(Autoplay, PlaysTheFullLevelToAWinAndRepeatsForItsSeed) {
    const GameRun first = RunGame("--level 3 --autoplay --seed 1 --result-json");
    ASSERT_EQ(first.status, 0);
    const auto result = nlohmann::json::parse(first.lastLine);
    EXPECT_EQ(result["scene"], "Level3");
    EXPECT_EQ(result["state"], "Win");
    EXPECT_GE(result["stars"].get<int>(), 1);
    EXPECT_GT(result["unitsSpawned"].get<int>(), 0);
    EXPECT_GE(result["skillsUsed"].get<int>(), 1) << "the skill was fired at the enemy once it was ready";
    EXPECT_EQ(result["level"], 4) << "a win advances the level at once";
    EXPECT_GT(result["kills"].get<int>(), 0);
    ExpectTheRewardOfTheReportedStars(result);

    const GameRun second = RunGame("--level 3 --autoplay --seed 1 --result-json");
    EXPECT_EQ(second.lastLine, first.lastLine) << "the same seed gives the same line, byte for byte";
}

TEST(Screens, AFreshGameIsPlayedToAWinThroughTheButtonsAlone) {
    // Scripted taps, from a fresh data folder: Go on the loading screen, Play on the first
    // tutorial's start screen, one sweep of the finger across the field; nothing else.
    const std::string script =
        std::string(SIEGEDROP_SOURCE_DIR) + "/tests/fixtures/input/first_level_through_buttons.json";
    const GameRun run = RunGame("--script '" + script + "' --seconds 60 --result-json");
    ASSERT_EQ(run.status, 0);
    const auto result = nlohmann::json::parse(run.lastLine);
    EXPECT_EQ(result["scene"], "Level1");
    EXPECT_EQ(result["state"], "Win");
    EXPECT_EQ(result["level"], 2);
    EXPECT_EQ(result["stars"], 3);
    EXPECT_EQ(result["enemyLeft"], 0);
    EXPECT_EQ(result["unitsSpawned"], 16) << "one sweep drops riflemen until the energy is spent";
    EXPECT_EQ(result["skillsUsed"], 0);
    ExpectTheRewardOfTheReportedStars(result);
}

TEST(Autoplay, AWipeOutWinPaysTheRewardOfItsThreeStars) {
    // The first seed whose battle wipes the enemy out: the last of it falls in a frame after
    // the enemy side has summed its health.
    bool wipedOut = false;
    for (int seed = 1; seed <= 12 && !wipedOut; ++seed) {
        const GameRun run = RunGame("--level 3 --autoplay --seed " + std::to_string(seed) + " --result-json");
        ASSERT_EQ(run.status, 0);
        const auto result = nlohmann::json::parse(run.lastLine);
        if (result["state"] != "Win" || result["enemyLeft"] != 0) continue;
        wipedOut = true;
        EXPECT_EQ(result["stars"], 3) << "seed " << seed;
        EXPECT_EQ(result["destruction"], 1.0);
        ExpectTheRewardOfTheReportedStars(result);
    }
    EXPECT_TRUE(wipedOut) << "no seed of twelve wiped the enemy out";
}

// With nothing to end it, a headless run is a check that the game starts: it ends as soon as
// the level has loaded, not after the minute of frames it would wait for a load that hangs.
TEST(Autoplay, ABareHeadlessRunEndsOnceTheLevelHasLoaded) {
    const GameRun run = RunGame("--level 5 --result-json");
    ASSERT_EQ(run.status, 0);
    const auto result = nlohmann::json::parse(run.lastLine);
    EXPECT_EQ(result["scene"], "Level5");
    EXPECT_LT(result["frames"].get<int>(), 60);
}

TEST(Autoplay, TimedRunOfTheFirstSceneAndBadOptions) {
    const GameRun timed = RunGame("--seconds 2 --result-json");
    ASSERT_EQ(timed.status, 0);
    const auto result = nlohmann::json::parse(timed.lastLine);
    EXPECT_EQ(result["scene"], "Level1");
    EXPECT_EQ(result["frames"], 120);
    EXPECT_EQ(RunGame("--level zero").status, 2);
    EXPECT_EQ(RunGame("--frobnicate").status, 2);

    // A headless run has no picture to write: refused, where it used to exit 0 having written nothing.
    const Testing::TempFolder scratch;
    const auto folder = scratch.Path();
    const GameRun pictures = AppTesting::RunHeadless(
        "--screenshot '" + (folder / "shot.png").string() + "' --capture-screens '" + (folder / "shots").string() + "'",
        Testing::Errors::Kept);
    EXPECT_EQ(pictures.status, 2);
    EXPECT_NE(pictures.errors.find("--headless opens no window"), std::string::npos) << pictures.errors;
    EXPECT_FALSE(std::filesystem::exists(folder / "shots"));
}

}  // namespace

TEST(Autoplay, ACampaignRunWritesOneLineForEveryLevelEndAndStopsAfterTheLevelAsked) {
    const Testing::TempFolder folder;
    const auto data = folder.Path();
    const auto file = data / "results.jsonl";
    const auto run = AppTesting::RunGameIn(
        data, "--autoplay --seed 2 --until-level 3 --result-json --level-results '" + file.string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto last = nlohmann::json::parse(run.lastLine);
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));

    // The run goes on past level 3's win screen to the next level, reward paid, and stops.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(last["level"], 4);
    EXPECT_EQ(lines.back()["moneyAfter"], last["money"]);
    int expectedLevel = 1, expectedTry = 1;
    for (const auto& line : lines) {
        EXPECT_EQ(line["level"], expectedLevel);
        EXPECT_EQ(line["try"], expectedTry);
        EXPECT_GT(line["levelTime"].get<double>(), 5.0);
        if (line["state"] == "Win") {
            EXPECT_GT(line["moneyAfter"].get<int>(), line["money"].get<int>()) << "the reward is paid";
            ++expectedLevel;
            expectedTry = 1;
        } else {
            ASSERT_EQ(line["state"], "Lose");
            ++expectedTry;
        }
    }
    EXPECT_EQ(expectedLevel, 4);
}

// The balance report learns from these notes whether the shop had something to sell after a
// win: one per level's start screen, with the money the win left, before anything is bought.
TEST(Autoplay, NotesOnEachStartScreenWhatTheShopSellsForTheMoneyTheLastWinLeft) {
    const Testing::TempFolder folder;
    const auto data = folder.Path();
    const auto results = data / "results.jsonl";
    const auto run =
        AppTesting::RunHeadless("--data-dir '" + data.string() +
                                    "' --autoplay --seed 3 --until-level 4 --level-results '" + results.string() + "'",
                                Testing::Errors::Kept);
    ASSERT_EQ(run.status, 0);
    std::ifstream in(results);
    std::vector<nlohmann::json> lines;
    for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));
    ASSERT_GE(lines.size(), 4u);
    for (const auto& line : lines) {
        if (line["state"] != "Win" || line["level"] == 4) continue;
        const int next = line["level"].get<int>() + 1;
        const std::string note = "autoplay shop: level=" + std::to_string(next) +
                                 " money=" + std::to_string(line["moneyAfter"].get<int>()) + " cheapest=";
        const auto at = run.errors.find(note);
        ASSERT_NE(at, std::string::npos) << note << "\n" << run.errors.substr(0, 2000);
        EXPECT_EQ(run.errors.find("autoplay shop: level=" + std::to_string(next) + " ", at + 1), std::string::npos)
            << "one note a level";
        const int cheapest = std::stoi(run.errors.substr(at + note.size()));
        EXPECT_GT(cheapest, 0);
    }
}

namespace {

// A copy of the shipped assets in which level 3 cannot end: its base stands whatever hits it,
// and no turret or trap is left to bring the player's units down.
void WriteEndlessLevel3(const std::filesystem::path& assets) {
    std::filesystem::copy(std::string(SIEGEDROP_SOURCE_DIR) + "/assets", assets,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path levelFile = assets / "scenes" / "Level3.json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(levelFile));
    nlohmann::json kept = nlohmann::json::array();
    for (auto& object : level["objects"]) {
        const std::string from = object.value("template", "");
        if (from.starts_with("templates/turrets/") || from.starts_with("templates/traps/")) continue;
        if (from == "templates/buildings/Base.json") {
            object["overrides"]["Core.Damageables.Buildings.Base"]["initialHealth"] = 1e7;
        }
        kept.push_back(object);
    }
    level["objects"] = kept;
    std::ofstream(levelFile) << level.dump();
}

}  // namespace

// Twenty minutes of play in one state is a level the built-in player cannot finish: the run
// stops and says so, and does not pass for a normal end.
TEST(Autoplay, ALevelThatCannotEndStopsTheRunAsAFailureThatSaysWhy) {
    const Testing::TempFolder folder;
    WriteEndlessLevel3(folder.Path() / "assets");
    const GameRun run = AppTesting::RunHeadless("--data-dir " + Testing::Quoted(folder.Path() / "data") +
                                                    " --assets " + Testing::Quoted(folder.Path() / "assets") +
                                                    " --level 3 --autoplay --seed 1",
                                                Testing::Errors::Kept);
    EXPECT_EQ(run.status, 3) << "neither a normal end nor bad data";
    EXPECT_NE(run.errors.find("the built-in player made no progress on level 3 for 20 minutes of play"),
              std::string::npos)
        << run.errors;
}
