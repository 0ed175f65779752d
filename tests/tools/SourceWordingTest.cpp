#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TestWorld.h"

namespace {

// The engine and the game describe themselves in their own words: no comment or name
// borrows another engine's or library's product names to explain how ours works.
TEST(SourceWording, NoSourceDescribesItselfByAnotherProductsName) {
    constexpr std::array<const char*, 5> borrowed{"DOTween", "Unity", "MonoBehaviour", "Unreal", "Godot"};
    int files = 0;
    for (const char* part : {"engine", "game", "app", "tools", "bench"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Testing::SourceDir() / part)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            ++files;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            for (const char* name : borrowed) {
                EXPECT_EQ(text.find(name), std::string::npos)
                    << std::filesystem::relative(entry.path(), Testing::SourceDir()).string() << " names " << name;
            }
        }
    }
    EXPECT_GT(files, 100) << "the sources were found";
}

}  // namespace
