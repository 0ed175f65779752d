/*
 * Checks how the assets folder is chosen, and the error text for an unusable one, against real
 * files in temporary folders.
 */
#include "app/AssetsFolder.h"

#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "support/TempFolder.h"

using App::AssetsFolder;

// The steps build on each other in one folder: each adds a candidate that must win over those
// before it.
TEST(AssetsFolder, TheOptionFirstThenTheInstalledCopyThenTheSourceTree) {
    Testing::TempFolder prefix;
    const auto program = prefix.Path() / "bin" / "siegedrop";
    EXPECT_EQ(AssetsFolder::Choose(std::nullopt, program).path, Engine::Assets::Root()) << "nothing installed";

    // The installed copy is found relative to the program: from bin/siegedrop, one level up and
    // into share/siegedrop/assets.
    prefix.Write("share/siegedrop/assets/scenes.json", R"({"scenes": ["scenes/A.json"]})");
    EXPECT_EQ(AssetsFolder::Choose(std::nullopt, program).path, prefix.Path() / "share" / "siegedrop" / "assets");

    // The installed copy is still in place here, so this shows the option beating it.
    prefix.Write("mine/scenes.json", R"({"scenes": ["scenes/A.json"]})");
    const AssetsFolder chosen = AssetsFolder::Choose((prefix.Path() / "mine").string(), program);
    EXPECT_EQ(chosen.error, "");
    EXPECT_EQ(chosen.path, prefix.Path() / "mine");
}

TEST(AssetsFolder, AFolderThatCannotBeUsedIsNamedWithWhatIsWrong) {
    Testing::TempFolder folder;
    const std::string nowhere = (folder.Path() / "nowhere").string();
    EXPECT_EQ(AssetsFolder::Choose(nowhere, {}).error, "--assets " + nowhere + ": no such folder");
    const std::string file = folder.RegularFile().string();
    EXPECT_EQ(AssetsFolder::Choose(file, {}).error, "--assets " + file + ": not a folder");
    // The folder exists but has no scenes.json, which gets past the first two checks.
    EXPECT_EQ(AssetsFolder::Choose(folder.Path().string(), {}).error,
              "--assets " + folder.Path().string() + ": holds no scene list (scenes.json)");
}
