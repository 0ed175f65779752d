#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/Dictionary.h"
#include "engine/io/Object.h"
#include "game/SaveLoad/SaveFile.h"
#include "tests/app/GameRun.h"

namespace {

using AppTesting::GameRun;
using AppTesting::RunGameIn;

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The record of one service in the save file.
const Engine::Nrbf::Object& Record(const Engine::Nrbf::Dictionary& root, const std::string& service) {
    for (const auto& [id, state] : root.entries()) {
        if (const auto* record = state.asDictionary().find(service)) return record->asObject();
    }
    throw std::runtime_error("no " + service + " in the save file");
}

// A launch that only presses the loading screen's Go button once the level has loaded.
std::string PressGoOnly(const std::filesystem::path& data) {
    const auto script = data / "go.json";
    std::ofstream(script)
        << R"([{"t": 2.0, "type": "down", "x": 0.5, "y": 0.911}, {"t": 2.1, "type": "up", "x": 0.5, "y": 0.911}])";
    return "--frames 240 --script '" + script.string() + "'";
}

nlohmann::json Play(const std::filesystem::path& data, const std::string& options) {
    const GameRun run = RunGameIn(data, options + " --seed 1 --result-json");
    EXPECT_EQ(run.status, 0) << options;
    return nlohmann::json::parse(run.lastLine.empty() ? "{}" : run.lastLine);
}

// A new player's first launches, played by the built-in player through the screens' buttons:
// the first tutorial to a win; the second level's tutorial interrupted and started again
// from its first step; then walked to its end into a battle with the Flamethrower, after
// which level 2 opens on the ordinary start screen.
TEST(Tutorials, ANewPlayerIsWalkedThroughBothTutorialsOnceAcrossRestarts) {
    const Testing::TempFolder folder;
    const auto data = folder.Path();
    const SaveLoad::SaveFile save(data / "save.txt");

    const auto firstWin = Play(data, "--autoplay --levels 1");
    EXPECT_EQ(firstWin["scene"], "Level1");
    EXPECT_EQ(firstWin["state"], "Win");
    EXPECT_EQ(firstWin["level"], 2);
    EXPECT_FALSE(save.Exists()) << "a quit after the first win, before level 2, keeps nothing: level 2 writes it";

    // Stopped (as by quitting) in the middle of the second tutorial.
    const auto interrupted = Play(data, "--autoplay --frames 1640");
    EXPECT_EQ(interrupted["scene"], "Level2");
    EXPECT_EQ(interrupted["state"], "SecondTutorialStart");
    ASSERT_TRUE(save.Exists()) << "written once level 2 had loaded";
    const std::string atLevelTwo = Bytes(save.Path());
    {
        const auto root = save.Read();
        const auto& game = Record(*root, "Core.GameManager");
        EXPECT_EQ(game.getInt32("currentLevel"), 2);
        EXPECT_FALSE(game.getBoolean("showedSecondLevelTutorial"));
    }

    const auto reopened = Play(data, PressGoOnly(data));
    EXPECT_EQ(reopened["scene"], "Level2");
    EXPECT_EQ(reopened["state"], "SecondTutorialStart") << "back at the start of the tutorial";
    EXPECT_EQ(Bytes(save.Path()), atLevelTwo) << "quitting during the tutorial does not save";

    // Walked to its end and into the battle, then quit.
    const auto fighting = Play(data, "--autoplay --frames 900");
    EXPECT_EQ(fighting["scene"], "Level2");
    EXPECT_EQ(fighting["state"], "Playing");
    EXPECT_EQ(fighting["upgradeLevels"], 1) << "the upgrade the tutorial asks for";
    {
        const auto root = save.Read();
        EXPECT_TRUE(Record(*root, "Core.GameManager").getBoolean("showedSecondLevelTutorial"));
        const auto& deck = Record(*root, "Core.CurrentUnitSkillSelection").getIntList("unitPrefabIndices").items;
        EXPECT_NE(std::find(deck.begin(), deck.end(), 1), deck.end())
            << "the Flamethrower (catalogue index 1) in the deck";
        const auto& owned = Record(*root, "Core.CurrentUnitSkillSelection").getIntList("unitsBoughtIndices").items;
        EXPECT_NE(std::find(owned.begin(), owned.end(), 1), owned.end()) << "bought through the offer";
    }

    const auto again = Play(data, PressGoOnly(data));
    EXPECT_EQ(again["scene"], "Level2");
    EXPECT_EQ(again["state"], "Start") << "the tutorial never shows again";

    const auto secondWin = Play(data, "--autoplay --levels 1");
    EXPECT_EQ(secondWin["scene"], "Level2");
    EXPECT_EQ(secondWin["state"], "Win");
    EXPECT_EQ(secondWin["level"], 3);
}

}  // namespace
