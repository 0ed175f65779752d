/*
 * Exercises the settings store against real files in a temporary folder: what survives a save and
 * reopen, what a damaged or unreadable file leads to, and what failed or simultaneous saves leave
 * on disk. A store loads settings.json on first use, keeps changes in memory and writes them only
 * on Save, so the tests open a second store on the same folder to see what really reached the
 * disk. Many also compare the complete folder listing, which exposes leftover temporary files and
 * unexpected copies. Log::Capture has to exist before the call whose messages are checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "support/FileSizeLimit.h"

using Engine::Log;
using Engine::SettingsStore;

namespace {

// Returns bare names in sorted order, because directory_iterator promises no order and the tests
// compare whole lists.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(SettingsStore, ValuesPersistAcrossStores) {
    TempFolder temp;
    {
        SettingsStore store(temp.Path());
        EXPECT_FALSE(store.HasKey("MusicOn"));
        store.SetInt("MusicOn", 0);
        store.SetInt("SfxOn", 1);
        store.SetFloat("Volume", 0.3f);
        store.SetString("Name", "Ann \"the\" Builder");
        store.SetInt("Gone", 7);
        store.DeleteKey("Gone");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reopened(temp.Path());
    EXPECT_TRUE(reopened.HasKey("MusicOn"));
    // The defaults differ from the saved values, so a lost key cannot pass as a stored one: here 1
    // would come back instead of 0.
    EXPECT_EQ(reopened.GetInt("MusicOn", 1), 0);
    EXPECT_EQ(reopened.GetInt("SfxOn", 0), 1);
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.3f);
    EXPECT_EQ(reopened.GetString("Name"), "Ann \"the\" Builder");
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(reopened.GetInt("Gone", -5), -5);
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::filesystem::path>{"settings.json"}) << "no temporary file left";
}

TEST(SettingsStore, ReadingAsAnotherTypeGivesTheDefault) {
    TempFolder temp;
    SettingsStore store(temp.Path());
    store.SetInt("Count", 3);
    store.SetFloat("Ratio", 2.0f);
    store.SetString("Text", "7");
    // Nothing is converted between types: the int 3 is not read as 3.0, nor the text "7" as 7.
    EXPECT_EQ(store.GetFloat("Count", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("Count", "none"), "none");
    EXPECT_EQ(store.GetInt("Ratio", -1), -1);
    EXPECT_EQ(store.GetInt("Text", -1), -1);

    // A whole-numbered float must come back as a float, not as an int.
    ASSERT_TRUE(store.Save());
    SettingsStore reopened(temp.Path());
    EXPECT_EQ(reopened.GetFloat("Ratio", -1.0f), 2.0f);
    EXPECT_EQ(reopened.GetInt("Count", -1), 3);
}

TEST(SettingsStore, NothingIsWrittenBeforeSave) {
    TempFolder temp;
    SettingsStore store(temp.Path());
    store.SetInt("MusicOn", 0);
    EXPECT_FALSE(std::filesystem::exists(store.File()));
    SettingsStore other(temp.Path());
    EXPECT_FALSE(other.HasKey("MusicOn"));
}

TEST(SettingsStore, FileIsReadLazilyOnFirstUse) {
    TempFolder temp;
    SettingsStore store(temp.Path());
    // The file appears after the store is constructed but before its first read. A constructor
    // that loaded at once would miss it and return the default 1.
    TempFolder::WriteFile(store.File(), R"({"SfxOn": 0})");
    EXPECT_EQ(store.GetInt("SfxOn", 1), 0);
}

TEST(SettingsStore, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string damagedFiles[] = {
        "{\"MusicOn\": 1,",            // cut off mid-write
        "[1, 2, 3]",                   // not an object
        "{\"MusicOn\": true}",         // a type the store never writes
        "{\"MusicOn\": 99999999999}",  // does not fit an int
        "{\"Volume\": 1e300}",         // does not fit a float
        std::string("\0\0\0\0", 4),    // zeroed by a crash
    };
    for (const auto& text : damagedFiles) {
        TempFolder temp;
        TempFolder::WriteFile(temp.Path() / "settings.json", text);
        Log::Capture log;

        SettingsStore store(temp.Path());
        // This first access loads the file, and with it logs the damage and renames the file, so
        // it must come before the checks below.
        EXPECT_FALSE(store.HasKey("MusicOn")) << text;
        EXPECT_TRUE(log.Contains("damaged")) << text;

        auto files = FilesIn(temp.Path());
        ASSERT_EQ(files.size(), 1u) << text;
        // rfind with position 0 matches only at the start of the name, so this tests the prefix
        // and leaves the suffix open.
        EXPECT_EQ(files[0].string().rfind("settings.json.damaged-", 0), 0u) << files[0];
        EXPECT_EQ(TempFolder::Read(temp.Path() / files[0]), text) << "the damaged file is kept as it was";

        store.SetInt("SfxOn", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(FilesIn(temp.Path()).size(), 2u) << "the new file does not replace the damaged copy";
        EXPECT_EQ(SettingsStore(temp.Path()).GetInt("SfxOn", 0), 1);
    }
}

TEST(SettingsStore, SecondDamagedFileDoesNotOverwriteTheFirstCopy) {
    TempFolder temp;
    TempFolder::WriteFile(temp.Path() / "settings.json", "first{");
    // The lookup matters only for its side effect: it makes the temporary store load the file and
    // set it aside, freeing the name for the next one.
    SettingsStore(temp.Path()).HasKey("x");
    TempFolder::WriteFile(temp.Path() / "settings.json", "second{");
    SettingsStore(temp.Path()).HasKey("x");

    std::vector<std::string> contents;
    for (const auto& file : FilesIn(temp.Path())) contents.push_back(TempFolder::Read(temp.Path() / file));
    // Sorted by content, since the names of the two copies need not sort in the order they were
    // made.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first{", "second{"}));
}

TEST(SettingsStore, AFileThatCannotBeReadNowIsLeftAndNotSavedOver) {
    TempFolder temp;
    // The link points into a folder that does not exist, so the name is present but opening it
    // fails. That differs from a missing file, which simply means no settings yet.
    std::filesystem::create_symlink(temp.Path() / "card" / "settings.json", temp.Path() / "settings.json");
    Log::Capture log;
    SettingsStore store(temp.Path());
    EXPECT_EQ(store.GetInt("MusicOn", 1), 1);
    store.SetInt("MusicOn", 0);
    // Saving now would replace settings that were never loaded, so Save refuses for as long as the
    // file could not be read.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("settings: cannot read"));
    // is_symlink looks at the link itself; exists would follow it to the absent target and report
    // false.
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Path() / "settings.json")) << "left where it is";
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::filesystem::path>{"settings.json"}) << "nothing set aside";
}

TEST(SettingsStore, AFailedSaveSaysWhatFailedAndWhyAndKeepsTheValues) {
    TempFolder temp;
    // The parent of "data" is a regular file, so creating the folder fails whatever the user's
    // permissions are.
    SettingsStore store(temp.RegularFile() / "data");
    store.SetInt("MusicOn", 1);
    Log::Capture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("[error] settings: cannot create the folder"));
    EXPECT_TRUE(log.Contains("Not a directory; changed settings are not kept"));
    EXPECT_EQ(store.GetInt("MusicOn", 0), 1) << "the value stays in memory";

    SettingsStore full(temp.Path());
    full.SetString("Name", std::string(100, 'x'));
    ASSERT_TRUE(full.Save());
    const std::string before = TempFolder::Read(full.File());
    full.SetString("Name", std::string(200, 'y'));
    {
        // 16 bytes cannot hold the 200-character name, so the write breaks off partway. The limit
        // ends with this scope, before the files are checked.
        Testing::FileSizeLimit diskFull(16);
        EXPECT_FALSE(full.Save());
    }
    EXPECT_TRUE(log.Contains("[error] settings: cannot write '" + (temp.Path() / "settings.json.tmp-").string()));
    EXPECT_TRUE(log.Contains("': File too large; changed settings are not kept"));
    EXPECT_EQ(TempFolder::Read(full.File()), before) << "the old file is whole";
    // "not-a-folder" comes from RegularFile above; the half-written temporary file must be gone.
    EXPECT_EQ(FilesIn(temp.Path()), (std::vector<std::filesystem::path>{"not-a-folder", "settings.json"}));
}

// Two games started at once on one data folder, both saving their settings.
TEST(SettingsStore, StoresSavingAtOnceAllSucceedAndLeaveOneOfTheirFiles) {
    constexpr int Games = 4;
    constexpr int Rounds = 20;
    TempFolder temp;
    Log::Capture log;
    std::atomic<int> failures{0};
    // Holds each thread until all four have changed their values, so the saves of every round
    // start together.
    std::barrier roundStart(Games);
    std::vector<std::thread> games;
    for (int game = 0; game < Games; ++game) {
        // game is copied because the loop goes on changing it; the rest is captured by reference
        // and outlives the threads, which are joined below.
        games.emplace_back([&, game] {
            SettingsStore store(temp.Path());
            for (int round = 0; round < Rounds; ++round) {
                store.SetInt("Game", game);
                // Each game writes its own length, 4096 to 16384 characters, so a file mixed from
                // two saves would not match its "Game" number.
                store.SetString("Padding", std::string(4096 * (game + 1), 'p'));
                roundStart.arrive_and_wait();
                if (!store.Save()) ++failures;
            }
        });
    }
    for (std::thread& game : games) game.join();

    EXPECT_EQ(failures, 0);
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    SettingsStore reopened(temp.Path());
    const int game = reopened.GetInt("Game", -1);
    ASSERT_GE(game, 0);
    EXPECT_EQ(reopened.GetString("Padding"), std::string(4096 * (game + 1), 'p')) << "one game's file, whole";
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::filesystem::path>{"settings.json"});
}

TEST(SettingsStore, FloatsThatJsonCannotHoldAreRefused) {
    TempFolder temp;
    SettingsStore store(temp.Path());
    store.SetFloat("Volume", 0.5f);
    Log::Capture log;
    store.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("Other", std::numeric_limits<float>::infinity());
    // A refused value leaves the earlier one in place, and for a new key creates no entry.
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(store.HasKey("Other"));
    EXPECT_TRUE(log.Contains("[warning] settings:"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(temp.Path()).GetFloat("Volume"), 0.5f);
}
