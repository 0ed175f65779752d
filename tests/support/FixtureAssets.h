#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace Testing {

namespace Detail {

// Lays `overlay` over `base` in `into`: each file or folder found in only one of them is
// linked there, and a folder found in both is made and merged the same way.
inline void LinkMerged(const std::filesystem::path& base, const std::filesystem::path& overlay,
                       const std::filesystem::path& into) {
    namespace fs = std::filesystem;
    fs::create_directories(into);
    for (const fs::directory_entry& entry : fs::directory_iterator(base)) {
        const fs::path over = overlay / entry.path().filename();
        if (entry.is_directory() && fs::is_directory(over)) {
            LinkMerged(entry.path(), over, into / entry.path().filename());
        } else if (fs::exists(over)) {
            throw std::logic_error("the fixture " + over.string() + " would hide a shipped file");
        } else {
            fs::create_symlink(entry.path(), into / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(overlay)) {
        if (!fs::exists(into / entry.path().filename()))
            fs::create_symlink(entry.path(), into / entry.path().filename());
    }
}

}  // namespace Detail

// The shipped assets with the game tests' own data (fixtures/game: the test yard, the test
// soldiers) beside them, as one assets folder made once for the test program. The shipped
// game never sees the fixtures, and a fixture never takes the place of a shipped file.
inline const std::filesystem::path& AssetsWithGameFixtures() {
    static const TempFolder folder;
    static const std::filesystem::path root = [] {
        const std::filesystem::path merged = folder.Path() / "assets";
        Detail::LinkMerged(SourceDir() / "assets", FixturesDir() / "game", merged);
        return merged;
    }();
    return root;
}

}  // namespace Testing
