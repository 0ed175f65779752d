/*
 * Guards the direction of dependencies between the source folders by reading the #include lines as
 * text. A scan of engine, game, app and tools builds a map from each file to the own headers it
 * names, and both tests build that map afresh and judge it by path prefix. The first test looks at
 * direct includes alone, the second follows them through further headers. Both also demand a
 * minimum number of files, because a loop that matched nothing would otherwise pass without
 * checking anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// What each source file of the program includes of its own tree ("game/Core/Player.h"), by
// the file's path from the source root.
std::map<std::string, std::vector<std::string>> OwnIncludes() {
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::map<std::string, std::vector<std::string>> includes;
    for (const char* part : {"engine", "game", "app", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(Testing::SourceDir() / part)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            // The entry is made before any line is read, so a file without own includes still has
            // a key; the at() lookup in the second test counts on that.
            auto& named = includes[fs::relative(entry.path(), Testing::SourceDir()).generic_string()];
            std::ifstream in(entry.path());
            std::smatch match;
            for (std::string line; std::getline(in, line);) {
                // Names are resolved from the source root only, so a quoted library header, which
                // does not exist there, is dropped.
                if (std::regex_search(line, match, include) && fs::exists(Testing::SourceDir() / match[1].str())) {
                    named.push_back(match[1].str());
                }
            }
        }
    }
    return includes;
}

bool Under(const std::string& path, const std::string& folder) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return path.rfind(folder, 0) == 0;
}

// The file and every file it includes, through their includes.
std::set<std::string> Reached(const std::map<std::string, std::vector<std::string>>& includes,
                              const std::string& from) {
    std::set<std::string> seen;
    std::vector<std::string> open{from};
    while (!open.empty()) {
        const std::string file = open.back();
        open.pop_back();
        // Skipping files already seen ends the walk on include cycles and expands a shared header
        // once.
        if (!seen.insert(file).second) continue;
        // A header outside the scanned folders has no entry: it stays in the result but leads no
        // further.
        if (const auto found = includes.find(file); found != includes.end()) {
            open.insert(open.end(), found->second.begin(), found->second.end());
        }
    }
    return seen;
}

TEST(IncludeDirection, TheEngineNeverIncludesTheGameTheProgramOrTheTools) {
    const auto includes = OwnIncludes();
    int engineFiles = 0;
    for (const auto& [file, named] : includes) {
        if (!Under(file, "engine/")) continue;
        ++engineFiles;
        for (const std::string& header : named) {
            EXPECT_TRUE(Under(header, "engine/")) << file << " includes " << header;
        }
    }
    EXPECT_GT(engineFiles, 100) << "the sources were found";
}

// The save records know the game's save data, never the managers that save themselves
// through them: no header of game/SaveLoad reaches a header of game/Core that includes
// game/SaveLoad again.
TEST(IncludeDirection, TheSaveRecordsNeverReachBackIntoTheManagersTheySave) {
    const auto includes = OwnIncludes();
    int headers = 0;
    for (const auto& [file, named] : includes) {
        if (!Under(file, "game/SaveLoad/") || fs::path(file).extension() != ".h") continue;
        ++headers;
        for (const std::string& reached : Reached(includes, file)) {
            if (!Under(reached, "game/Core/")) continue;
            for (const std::string& back : includes.at(reached)) {
                EXPECT_FALSE(Under(back, "game/SaveLoad/"))
                    << file << " reaches " << reached << ", which includes " << back << " again";
            }
        }
    }
    EXPECT_GT(headers, 5) << "the save headers were found";
}

}  // namespace
