/*
 * Records runs of the real program, plays the recordings back and demands the same result,
 * character for character. A run is judged by the last line it prints, or by one line a level with
 * --level-results. A test records into its own temporary folder first; the replay is then given
 * the recorded file, with no level, seed or data folder beside it. Recordings that must be refused
 * are made by changing a good one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/MachineSkip.h"
#include "support/TempFolder.h"
#include "tests/app/GameRun.h"

namespace {

using AppTesting::GameRun;

// Runs the built game headless with these options, keeping its standard error.
GameRun RunGame(const std::string& options) {
    return AppTesting::RunHeadless(options, Testing::Errors::Kept);
}

struct ReplayEndToEnd : ::testing::Test {
    Testing::TempFolder folder;
    // Quoted for the shell, so this is for option strings. Calls to std::filesystem and the file
    // streams use folder.Path() directly, as the quotes would become part of the name.
    std::string Path(const std::string& name) { return "'" + (folder.Path() / name).string() + "'"; }
};

TEST_F(ReplayEndToEnd, AScriptedBattleWithAPauseAndDoubleSpeedReplaysToTheSameResultLine) {
    const std::string script = std::string(SIEGEDROP_SOURCE_DIR) + "/tests/fixtures/input/battle_with_pause.json";
    std::filesystem::create_directories(folder.Path() / "data");
    const GameRun recorded = RunGame("--level 3 --seed 4 --frames 900 --data-dir " + Path("data") + " --script '" +
                                     script + "' --record " + Path("run.json") + " --result-json");
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    const auto result = nlohmann::json::parse(recorded.lastLine);
    EXPECT_EQ(result["state"], "Playing");
    EXPECT_GT(result["unitsSpawned"].get<int>(), 0) << "the held finger dropped units";
    // This is the game's time, not the number of frames: it stands still in the pause and runs
    // twice as fast at double speed. It shows that the recording really holds both.
    EXPECT_NEAR(result["time"].get<double>(), 18.9, 0.05) << "a second paused, the last five at double speed";

    const GameRun replayed = RunGame("--replay " + Path("run.json") + " --result-json");
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.lastLine, recorded.lastLine);
}

TEST_F(ReplayEndToEnd, ARunFromASaveReplaysFromItsOwnCopyAndLeavesThePlayersSaveAlone) {
    std::filesystem::create_directories(folder.Path() / "data");
    const std::string data = " --data-dir " + Path("data");
    // Plays two levels just to leave a save, so that the recorded run starts from some progress.
    ASSERT_EQ(RunGame("--autoplay --levels 2 --seed 2 --result-json" + data).status, 0);
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "data" / "save.txt"));
    const GameRun recorded =
        RunGame("--autoplay --levels 1 --seed 5 --result-json --record " + Path("run.json") + data);
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    // Read after the recording, which may write the save itself. From here on the replay is the
    // one run that could touch it.
    const auto saveAfterRun = std::filesystem::last_write_time(folder.Path() / "data" / "save.txt");

    // No data folder is named, so the progress the run began with has to come out of run.json.
    const GameRun replayed = RunGame("--replay " + Path("run.json") + " --result-json");
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.lastLine, recorded.lastLine);
    EXPECT_EQ(std::filesystem::last_write_time(folder.Path() / "data" / "save.txt"), saveAfterRun);
}

// Both built-in players play only through taps and drags: a replay of an autoplayed
// campaign with shop visits, played from its inputs alone, ends every level as the recorded
// run did.
TEST_F(ReplayEndToEnd, AnAutoplayedCampaignWithShopVisitsReplaysLevelForLevelFromItsInputsAlone) {
    for (const std::string profile : {"--autoplay", "--autoplay=novice"}) {
        SCOPED_TRACE(profile);
        // Separate data folders keep the novice from starting on the expert's save. The recording
        // and the result files are shared by both passes, and the count of four below holds on the
        // second pass just if they were started afresh.
        const std::string data = profile == "--autoplay" ? "data-expert" : "data-novice";
        std::filesystem::create_directories(folder.Path() / data);
        const GameRun recorded = RunGame(profile + " --levels 4 --seed 7 --data-dir " + Path(data) + " --record " +
                                         Path("run.json") + " --level-results " + Path("recorded.jsonl"));
        ASSERT_EQ(recorded.status, 0) << recorded.errors;
        const GameRun replayed = RunGame("--replay " + Path("run.json") + " --level-results " + Path("replayed.jsonl"));
        ASSERT_EQ(replayed.status, 0) << replayed.errors;

        auto lines = [this](const std::string& name) {
            std::vector<std::string> read;
            std::ifstream in(folder.Path() / name);
            for (std::string line; std::getline(in, line);) read.push_back(line);
            return read;
        };
        const auto recordedLevels = lines("recorded.jsonl");
        const auto replayedLevels = lines("replayed.jsonl");
        // The count comes first because back() on an empty vector is undefined.
        ASSERT_EQ(recordedLevels.size(), 4u);
        const auto last = nlohmann::json::parse(recordedLevels.back());
        // Checked on the recorded run: without purchases the replay could match and still say
        // nothing about the shop.
        ASSERT_GT(last["unitsOwned"].get<int>(), 1) << "the run bought units in the shop";
        ASSERT_GT(last["upgradeLevels"].get<int>(), 0) << "and upgrades";
        ASSERT_EQ(replayedLevels.size(), recordedLevels.size());
        for (std::size_t level = 0; level < recordedLevels.size(); ++level) {
            EXPECT_EQ(replayedLevels[level], recordedLevels[level]) << "level " << level + 1;
        }
    }
}

// A window of another size records its own screen, and the replay (headless) plays on it.
TEST_F(ReplayEndToEnd, AWindowRecordsTheScreenAtTheSizeAskedAndItsReplayPlaysOnIt) {
    std::filesystem::create_directories(folder.Path() / "data");
    const GameRun recorded =
        AppTesting::RunWindowed("--size 1080x2340 --level 3 --seed 2 --frames 30 --result-json --data-dir " +
                                    Path("data") + " --record " + Path("run.json"),
                                Testing::Errors::Kept);
    // A failure here is put down to a machine without a window, and the run's errors go into the
    // message. The checks below need the recording this run makes.
    if (recorded.status != 0) SKIP_UNLESS_CI() << "no window here: " << recorded.errors;
    std::ifstream in(folder.Path() / "run.json");
    const auto replay = nlohmann::json::parse(in);
    // One entry, because the window keeps its size for the whole run.
    ASSERT_EQ(replay["screens"].size(), 1u);
    EXPECT_EQ(replay["screens"][0]["width"], 1080);
    EXPECT_EQ(replay["screens"][0]["height"], 2340);

    const GameRun replayed = RunGame("--replay " + Path("run.json") + " --result-json");
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.lastLine, recorded.lastLine);
}

TEST_F(ReplayEndToEnd, AReplayOfAnotherVersionIsRefusedAndABrokenOneIsNamed) {
    std::filesystem::create_directories(folder.Path() / "data");
    ASSERT_EQ(
        RunGame("--level 3 --seed 1 --frames 60 --record " + Path("run.json") + " --data-dir " + Path("data")).status,
        0);
    std::ifstream in(folder.Path() / "run.json");
    auto replay = nlohmann::json::parse(in);
    // The version is the one thing changed, so the refusal can have no other cause.
    replay["version"] = "siegedrop 0.0.1+elsewhere";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // program opens it.
    std::ofstream(folder.Path() / "old.json") << replay.dump();

    const GameRun refused = RunGame("--replay " + Path("old.json") + " --result-json");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.lastLine, "") << "no result line";
    EXPECT_NE(refused.errors.find("was recorded by siegedrop 0.0.1+elsewhere"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find("not played"), std::string::npos) << refused.errors;

    // The foreign version is still in place, yet the message expected is about the events: the
    // form of the fields is checked before the version.
    replay["events"] = "many";
    std::ofstream(folder.Path() / "broken.json") << replay.dump();
    const GameRun broken = RunGame("--replay " + Path("broken.json"));
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.errors.find("broken.json, field events: expected a list"), std::string::npos) << broken.errors;
}

}  // namespace
