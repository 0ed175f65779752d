// A scripted headless run that wins levels and loads the next ones repeats byte for byte
// for its seed: a scene load takes the same number of frames on every run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

std::string ResultOf(const std::string& options) {
    Testing::TempFolder data;
    const std::string command = std::string(SIEGEDROP_BINARY_DIR) + "/siegedrop --headless --data-dir '" +
                                data.Path().string() + "' " + options + " 2>/dev/null";
    std::string last;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return last;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) last = buffer.data();
    ::pclose(pipe);
    return last;
}

TEST(RepeatableRun, AScriptThatWinsAndLoadsOnGivesTheSameLineEveryTime) {
    const std::string options = "--level 1 --seed 5 --seconds 100 --result-json --script '" +
                                (Testing::FixturesDir() / "input" / "hold_three_spots.json").string() + "'";
    const std::string first = ResultOf(options);
    ASSERT_FALSE(first.empty());
    const auto result = nlohmann::json::parse(first);
    EXPECT_EQ(result["scene"], "Level3") << "the script won the first two levels and the third one was loaded";
    EXPECT_EQ(result["level"], 3);
    for (int run = 2; run <= 3; ++run) EXPECT_EQ(ResultOf(options), first) << "run " << run;
}

}  // namespace
