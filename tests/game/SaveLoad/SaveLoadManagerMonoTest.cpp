// The save file against the standard serializer (Mono's BinaryFormatter): files it writes are
// restored, the files we write it reads, also from a whole run of the program.
#include <gtest/gtest.h>

#include "support/MachineSkip.h"

#include <nlohmann/json.hpp>

#include "MonoHarness.h"
#include "SaveLoadFixture.h"
#include "engine/io/SaveGraphSamples.h"

using namespace SaveLoadTesting;
using Core::Damageables::Units::UnitType;
using Core::Skills::SkillType;

namespace {

// The services under the ids of the C# harness's "full" sample.
Engine::Template SampleServices() {
    // The ids have to equal those in the sample file. With any other id the sample's entries would
    // match no entity and the services would start fresh.
    return {"tests/SampleServices.json", nlohmann::json::parse(R"({ "name": "GameServices",
      "components": [
        { "type": "Core.GameManager", "fields": { "dontDestroy": true } },
        { "type": "Core.MoneySystem" },
        { "type": "SaveLoad.SaveableEntity", "fields": { "id": "0c5e6f0a-7d1b-4c1e-9a55-3f2b8e41d7a2" } },
        { "type": "SaveLoad.SaveLoadManager" } ],
      "children": [ { "template": "templates/services/UpgradeManager.json",
        "components": [ { "type": "SaveLoad.SaveableEntity",
                          "fields": { "id": "5a7e9c1b-3d5f-4e7a-8c9b-0d1e2f3a4b5c" } } ] } ]
    })")};
}

class SaveLoadManagerMono : public SaveLoadManagerTest {
protected:
    void SetUp() override {
        SaveLoadManagerTest::SetUp();
        const MonoHarness& mono = MonoHarness::Get();
        if (!mono.SkipReason().empty()) SKIP_UNLESS_CI() << mono.SkipReason();
        ASSERT_EQ(mono.BuildError(), "");
    }
};

// Replaces the first occurrence only. Text without a match comes back unchanged, so a sample that
// lost the expected value shows up as a mismatch in the comparison.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST_F(SaveLoadManagerMono, AFileOfAnotherBuildIsRestoredAndBinaryFormatterReadsTheMergedSave) {
    const CommandResult written = MonoHarness::Get().Run("OtherBuild", "write " + Quoted(SavePath()) + " full");
    ASSERT_EQ(written.status, 0) << written.output;

    StartAppWith(SampleServices());
    EXPECT_EQ(Game().CurrentLevel(), 3);
    EXPECT_EQ(Game().CurrentSceneName(), "Level3");
    EXPECT_TRUE(Game().ShowedSecondLevelTutorial());
    EXPECT_EQ(Money().Money(), 1250);
    const auto tank = Upgrades().GetUnitUpgradeByType(UnitType::Tank);
    EXPECT_EQ(tank->MaxLevel(), 5);
    EXPECT_EQ(tank->InitialCost(), 300);
    EXPECT_EQ(tank->CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(tank->StatIncreasePerLevel(), 0.25f);
    EXPECT_FLOAT_EQ(tank->SpawnCostDecreasePerLevel(), 0.5f);
    const auto nuke = Upgrades().GetSkillUpgradeByType(SkillType::Nuke);
    EXPECT_EQ(nuke->InitialCost(), 500);
    EXPECT_EQ(nuke->CurrentLevel(), 1);

    Money().SetMoney(1300);
    GoToBackground();
    const CommandResult read = MonoHarness::Get().Run("SiegedropSave", "read " + Quoted(SavePath()));
    ASSERT_EQ(read.status, 0) << read.output;
    // Everything as the sample had it, the roster and the unknown entries included, but the
    // money now in the game, and the stars list the game keeps (none won yet).
    const std::string expected = Replaced(SaveGraphSamples::dump(SaveGraphSamples::full()), "money=1250", "money=1300");
    EXPECT_EQ(read.output, Replaced(expected, "levelStars=null", "levelStars=[]"));
}

// The program as CI runs it: a headless run ends like a player quitting, which saves.
TEST_F(SaveLoadManagerTest, AHeadlessRunLeavesASaveThatBinaryFormatterReads) {
    const fs::path program = fs::path(SIEGEDROP_BINARY_DIR) / "siegedrop";
    ASSERT_TRUE(fs::exists(program)) << "build the program first: " << program;
    const std::string run = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " + Quoted(program) +
                            " --headless --data-dir " + Quoted(data.Path());
    const CommandResult played = RunCommand(run + " --seconds 2");
    ASSERT_EQ(played.status, 0) << played.output;
    ASSERT_TRUE(fs::exists(SavePath())) << played.output;
    const auto saved = ReadSave();
    EXPECT_GE(saved->size(), 2u);
    for (const auto& [id, state] : saved->entries()) EXPECT_FALSE(state.asDictionary().empty()) << id;

    // A level opened directly leaves the file alone.
    const std::string before = SaveBytes();
    const CommandResult level = RunCommand(run + " --level 3 --seconds 1");
    ASSERT_EQ(level.status, 0) << level.output;
    EXPECT_EQ(SaveBytes(), before);

    const MonoHarness& mono = MonoHarness::Get();
    if (!mono.SkipReason().empty()) SKIP_UNLESS_CI() << mono.SkipReason();
    ASSERT_EQ(mono.BuildError(), "");
    const CommandResult read = mono.Run("SiegedropSave", "read " + Quoted(SavePath()));
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_NE(read.output.find("\"Core.GameManager\":Core.GameManager+SaveData(currentLevel=1,currentLevelIndex=0,"
                               "currentSceneName=\"Level1\""),
              std::string::npos)
        << read.output;
    EXPECT_NE(read.output.find("\"Core.MoneySystem\":Core.MoneySystem+SaveData(money=0)"), std::string::npos);
    EXPECT_NE(read.output.find("\"Core.Upgrades.UpgradeManager\":Core.Upgrades.UpgradeManager+SaveData("),
              std::string::npos);
}
