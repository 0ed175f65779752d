// The save file as the file system hands it over: a good save that cannot be read for a while,
// a data folder that cannot be used, a temporary file left by a killed run.
#include <gtest/gtest.h>

#include <functional>

#include "SaveLoadFixture.h"
#include "engine/platform/Log.h"

using namespace SaveLoadTesting;
using Engine::Log;

namespace {

// Something at the save's path that the system cannot read for now, and the moment it can
// again. The tests run as root, which no permission stops: these are the real ways.
struct UnreadableSave {
    const char* name;
    std::function<void(const fs::path& save)> block;
    std::function<void(const fs::path& save, const std::string& good)> unblock;
};

void PrintTo(const UnreadableSave& c, std::ostream* out) {
    *out << c.name;
}

class SaveLoadManagerUnreadableSave : public SaveLoadManagerTest,
                                      public ::testing::WithParamInterface<UnreadableSave> {};

fs::path CardFolder(const fs::path& save) {
    return save.parent_path() / "card";
}

}  // namespace

TEST_P(SaveLoadManagerUnreadableSave, IsLeftWhereItIsAndThisRunNeverSavesOverIt) {
    const UnreadableSave c = GetParam();
    MakeProgressAndSave();
    const std::string good = SaveBytes();
    fs::remove(SavePath());
    c.block(SavePath());

    Log::Capture log;
    StartApp();
    EXPECT_TRUE(log.Contains("The save file cannot be read")) << c.name;
    EXPECT_TRUE(log.Contains("cannot read " + SavePath().string() + ": ")) << "the error names the file and why";
    EXPECT_TRUE(log.Contains("progress will not be kept this run"));
    EXPECT_FALSE(log.Contains("No save file yet"));
    EXPECT_EQ(dataLoaded, 1);
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_TRUE(KeptFiles().empty()) << "nothing is renamed or copied aside";
    Money().SetMoney(40);
    GoToBackground();
    EXPECT_TRUE(log.Contains("The game is not saved"));

    // The file can be read again while this run goes on: its fresh game still does not
    // replace the player's progress.
    c.unblock(SavePath(), good);
    GoToBackground();
    QuitApp();
    EXPECT_EQ(SaveBytes(), good);

    StartApp();
    EXPECT_EQ(Money().Money(), 1234);
    EXPECT_EQ(Game().CurrentLevel(), 3);
    EXPECT_EQ(TankLevel(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    SaveLoad, SaveLoadManagerUnreadableSave,
    ::testing::Values(
        UnreadableSave{"AFolderInItsPlace", [](const fs::path& save) { fs::create_directory(save); },
                       [](const fs::path& save, const std::string& good) {
                           fs::remove(save);
                           GameTesting::TempFolder::WriteFile(save, good);
                       }},
        UnreadableSave{"ALinkToACardThatIsNotInserted",
                       [](const fs::path& save) { fs::create_symlink(CardFolder(save) / "save.txt", save); },
                       [](const fs::path& save, const std::string& good) {
                           GameTesting::TempFolder::WriteFile(CardFolder(save) / "save.txt", good);
                       }},
        UnreadableSave{"ALinkThatLoops", [](const fs::path& save) { fs::create_symlink(save.filename(), save); },
                       [](const fs::path& save, const std::string& good) {
                           fs::remove(save);
                           GameTesting::TempFolder::WriteFile(save, good);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadManagerTest, ADataFolderThatCannotBeMadeIsNamedAndNothingIsKeptThisRun) {
    const fs::path blocked = data.RegularFile() / "data";
    Engine::DataFolder::SetOverride(blocked);
    Log::Capture log;
    StartApp();
    EXPECT_TRUE(
        log.Contains("Progress will not be kept this run: the data folder cannot be used (cannot create the "
                     "folder '" +
                     blocked.string() + "'"));
    EXPECT_FALSE(log.Contains("The save file cannot be read"));
    EXPECT_EQ(dataLoaded, 1);
    GoToBackground();
    EXPECT_TRUE(log.Contains("The game is not saved: the data folder cannot be used"));
}

TEST_F(SaveLoadManagerTest, ATemporaryFileLeftByAKilledRunIsNeverTakenForTheSave) {
    MakeProgressAndSave();
    // What a run killed mid-write leaves; it may as well be another running game's file.
    const fs::path temporary = data.Path() / "save.txt.tmp-4242-0";
    const std::string good = SaveBytes();
    const std::string half = good.substr(0, good.size() / 2);
    GameTesting::TempFolder::WriteFile(temporary, half);

    StartApp();
    EXPECT_EQ(Money().Money(), 1234);
    EXPECT_TRUE(KeptFiles().empty());
    Money().SetMoney(99);
    GoToBackground();
    EXPECT_EQ(SavedMoney(), 99);
    EXPECT_EQ(GameTesting::TempFolder::Read(temporary), half) << "neither read nor written";

    // Killed before the first save was renamed into place: still a first run.
    fs::remove(SavePath());
    GameTesting::TempFolder::WriteFile(temporary, good);
    Log::Capture log;
    StartApp();
    EXPECT_TRUE(log.Contains("No save file yet"));
    EXPECT_EQ(Money().Money(), 0);
    GoToBackground();
    EXPECT_EQ(SavedMoney(), 0);
    EXPECT_EQ(GameTesting::TempFolder::Read(temporary), good);
}
