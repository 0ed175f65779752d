// The player's data folder through the real program: one game at a time on it, leftovers of
// a killed save cleared, and saves whose sizes or amounts go past what the game reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/Object.h"
#include "engine/platform/DataFolderLock.h"
#include "game/SaveLoad/SaveFile.h"
#include "tests/app/GameRun.h"

namespace {

namespace fs = std::filesystem;
using AppTesting::GameRun;
using Engine::Nrbf::Dictionary;

GameRun RunWithErrors(const fs::path& data, const std::string& options) {
    return AppTesting::RunHeadless("--data-dir " + Testing::Quoted(data) + " " + options, Testing::Errors::Kept);
}

// The record of this service in the save file of `data`.
Engine::Nrbf::Object& RecordOf(const Dictionary& save, const std::string& service) {
    for (const auto& [id, state] : save.entries()) {
        if (const auto* record = state.asDictionary().find(service)) return record->asObject();
    }
    throw std::runtime_error("the save holds no " + service);
}

// A save made by a first run of the game, with level 3 reached and its tutorials shown.
Engine::Nrbf::DictionaryPtr FirstSave(const fs::path& data) {
    EXPECT_EQ(AppTesting::RunGameIn(data, "--frames 1").status, 0);
    auto save = SaveLoad::SaveFile(data / "save.txt").Read();
    RecordOf(*save, "Core.GameManager")
        .set("currentLevel", 3)
        .set("currentLevelIndex", 2)
        .set("currentSceneName", std::string("Level3"))
        .set("showedSecondLevelTutorial", true);
    return save;
}

struct DataFolderEndToEnd : ::testing::Test {
    Testing::TempFolder folder;
    fs::path data = folder.Path();
    void Write(const Engine::Nrbf::DictionaryPtr& save) { SaveLoad::SaveFile(data / "save.txt").Write(save); }
    Engine::Nrbf::DictionaryPtr Saved() { return SaveLoad::SaveFile(data / "save.txt").Read(); }
};

TEST_F(DataFolderEndToEnd, ASecondGameOnTheFolderSaysSoAndLeavesItAlone) {
    Engine::DataFolderLock::Outcome outcome;
    std::string message;
    auto held = Engine::DataFolderLock::Take(data, outcome, message);
    ASSERT_EQ(outcome, Engine::DataFolderLock::Outcome::Taken) << message;

    const GameRun second = RunWithErrors(data, "--frames 1");
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.errors.find("another game is running on the data folder " + data.string()), std::string::npos)
        << second.errors;
    EXPECT_FALSE(fs::exists(data / "save.txt"));

    // Another folder plays at the same time, and this one once the first game has ended.
    const Testing::TempFolder otherFolder;
    const fs::path other = otherFolder.Path();
    EXPECT_EQ(AppTesting::RunGameIn(other, "--frames 1").status, 0);
    held.reset();
    EXPECT_EQ(AppTesting::RunGameIn(data, "--frames 1").status, 0);
    EXPECT_TRUE(fs::exists(data / "save.txt"));
}

TEST_F(DataFolderEndToEnd, TemporaryFilesOfAKilledSaveGoAtTheNextStartWhenTheirWriterIsGone) {
    // A process id that no process has: the kernel never hands out one this large.
    const fs::path gone = data / "save.txt.tmp-999999999-0";
    const fs::path running = data / ("save.txt.tmp-" + std::to_string(::getppid()) + "-3");
    const fs::path unrelated = data / "notes.tmp-abc";
    for (const auto& file : {gone, running, unrelated}) std::ofstream(file) << "half a save";
    ASSERT_EQ(AppTesting::RunGameIn(data, "--frames 1").status, 0);
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(unrelated));
}

// A deck of ten thousand entries and a thousand copies of one upgrade: the game takes a deck
// of at most three different units and each upgrade once, and saves back what it took.
TEST_F(DataFolderEndToEnd, ListsInASaveAreKeptToWhatTheGameHolds) {
    auto save = FirstSave(data);
    auto& roster = RecordOf(*save, "Core.CurrentUnitSkillSelection");
    roster.set("unitPrefabIndices", Engine::Nrbf::IntList{std::vector<std::int32_t>(10000, 0)});
    const std::vector<std::int32_t> owned = roster.getIntList("unitsBoughtIndices").items;
    std::vector<std::int32_t> repeated;
    for (int round = 0; round < 3; ++round) repeated.insert(repeated.end(), owned.begin(), owned.end());
    roster.set("unitsBoughtIndices", Engine::Nrbf::IntList{repeated});
    auto& upgrades = RecordOf(*save, "Core.Upgrades.UpgradeManager");
    Engine::Nrbf::ObjectList units = upgrades.get("unitUpgrades").asObjectList();
    const std::size_t unitTypes = units.items.size();
    units.items[0]->get("UnitUpgrade").asObject().set("Upgrade+<CurrentLevel>k__BackingField", 1);
    for (int i = 0; i < 1000; ++i) units.items.push_back(units.items[0]);
    upgrades.set("unitUpgrades", std::move(units));
    Write(save);

    const GameRun run = RunWithErrors(data, "--frames 1 --result-json");
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto result = nlohmann::json::parse(run.lastLine);
    EXPECT_EQ(result["upgradeLevels"], 1);
    EXPECT_EQ(result["unitsOwned"], owned.size());
    const auto saved = Saved();
    EXPECT_EQ(RecordOf(*saved, "Core.CurrentUnitSkillSelection").getIntList("unitPrefabIndices").items,
              (std::vector<std::int32_t>{0}));
    EXPECT_EQ(RecordOf(*saved, "Core.Upgrades.UpgradeManager").get("unitUpgrades").asObjectList().items.size(),
              unitTypes);
}

// A win or a loss that takes the money past what a save holds stops at that bound, and the
// next start reads the amount back instead of starting from nothing.
TEST_F(DataFolderEndToEnd, MoneyWonPastTheBoundIsKeptAtTheBound) {
    constexpr int Bound = 1'000'000'000;
    auto save = FirstSave(data);
    RecordOf(*save, "Core.MoneySystem").set("money", Bound - 1);
    // Nothing left to buy, so the built-in player spends nothing before it plays.
    std::vector<std::int32_t> everyUnit(64);
    for (std::size_t i = 0; i < everyUnit.size(); ++i) everyUnit[i] = static_cast<std::int32_t>(i);
    RecordOf(*save, "Core.CurrentUnitSkillSelection").set("unitsBoughtIndices", Engine::Nrbf::IntList{everyUnit});
    auto& upgrades = RecordOf(*save, "Core.Upgrades.UpgradeManager");
    for (const auto& [list, member] :
         {std::pair{"unitUpgrades", "UnitUpgrade"}, std::pair{"skillUpgrades", "SkillUpgrade"}}) {
        for (const auto& entry : upgrades.get(list).asObjectList().items) {
            auto& upgrade = entry->get(member).asObject();
            upgrade.set("Upgrade+<CurrentLevel>k__BackingField", upgrade.getInt32("Upgrade+maxLevel"));
        }
    }
    Write(save);

    const GameRun played = RunWithErrors(data, "--autoplay --levels 1 --seed 1 --result-json");
    ASSERT_EQ(played.status, 0) << played.errors;
    const auto result = nlohmann::json::parse(played.lastLine);
    ASSERT_GT(result["moneyOnLevel"].get<int>(), 1) << "the level paid something";
    EXPECT_EQ(result["money"], Bound);
    const GameRun reopened = RunWithErrors(data, "--frames 1 --result-json");
    ASSERT_EQ(reopened.status, 0) << reopened.errors;
    EXPECT_EQ(nlohmann::json::parse(reopened.lastLine)["money"], Bound);
}

}  // namespace
