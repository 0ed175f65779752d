/*
 * Checks how the application's data folder is chosen and created. An override set by the caller is
 * used if there is one; otherwise the path comes from XDG_DATA_HOME or, failing that, from HOME.
 * The folder is made when Path is called, and problems surface as PlatformError. The override and
 * the environment belong to the whole process, so the fixture and ScopedEnv put both back after
 * use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformError.h"

using Engine::DataFolder;
using Engine::PlatformError;

namespace {

// Sets (or clears, with nullopt) an environment variable and puts it back afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable is changed, because the pointer
    // from getenv need not stay valid after setenv.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that was not set before is removed again instead of being set to an empty string.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // The pointer is kept without a copy, so the name must outlive the object; the string literals
    // used here do.
    const char* name_;
    // Empty when the variable was not set, which is different from set to an empty string.
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so an override cannot leak into the next test.
    void TearDown() override { DataFolder::ClearOverride(); }
    TempFolder temp;
};

}  // namespace

TEST_F(DataFolderTest, OverrideIsCreatedOnFirstUse) {
    auto folder = temp.Path() / "nested" / "data";
    DataFolder::SetOverride(folder);
    // Setting the override does not touch the disk; the first call to Path creates the folder
    // together with its missing parent.
    EXPECT_FALSE(std::filesystem::exists(folder));

    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    EXPECT_EQ(DataFolder::ScreenshotsFolder(), folder / "Screenshots");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Screenshots"));
}

TEST_F(DataFolderTest, RelativeOverrideStaysWhereItWasGiven) {
    auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    DataFolder::SetOverride("rel/../data");
    // The working folder changes back before Path is called. The relative override must therefore
    // have been made absolute when it was set, or it would now point elsewhere.
    std::filesystem::current_path(workingFolder);

    // equivalent compares the folders on disk and not the text of the paths.
    EXPECT_TRUE(std::filesystem::equivalent(DataFolder::Path(), temp.Path() / "data"));
}

TEST_F(DataFolderTest, DefaultFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME wins. Unset, empty and relative values are all passed over in
    // favour of .local/share under HOME.
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/siegedrop"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/siegedrop"},
        {"", "/home/ann", "/home/ann/.local/share/siegedrop"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/siegedrop"},
    };
    for (const auto& c : cases) {
        // Both variables are restored at the end of each round, so the rows do not affect one
        // another.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path(c.expected)) << c.xdg.value_or("<unset>");
    }
}

TEST_F(DataFolderTest, NoEnvironmentAndNoOverrideIsAClearError) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_THROW(DataFolder::Path(), PlatformError);
}

TEST_F(DataFolderTest, DefaultIsCreatedUnderXdgDataHome) {
    ScopedEnv xdg("XDG_DATA_HOME", temp.Path().string());
    EXPECT_EQ(DataFolder::Path(), temp.Path() / "siegedrop");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "siegedrop"));
}

// The parent of the wanted folder is a regular file, so it cannot be created. The exception is
// caught by hand because its text must contain the full path.
TEST_F(DataFolderTest, FolderThatCannotBeMadeNamesThePath) {
    auto blocked = temp.RegularFile() / "data";
    DataFolder::SetOverride(blocked);
    try {
        DataFolder::Path();
        FAIL() << "expected a PlatformError";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find(blocked.string()), std::string::npos) << error.what();
    }
}

// Here the path itself exists but is a file, which must not pass for a folder that is already
// there.
TEST_F(DataFolderTest, RegularFileInPlaceOfTheFolderIsAnError) {
    DataFolder::SetOverride(temp.RegularFile("data"));
    EXPECT_THROW(DataFolder::Path(), PlatformError);
}

// The refusal comes from SetOverride itself and does not wait for the first call to Path.
TEST_F(DataFolderTest, EmptyOverrideIsRefused) {
    EXPECT_THROW(DataFolder::SetOverride(""), PlatformError);
}
