#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct GameRun {
    int status = -1;
    std::string lastLine;
};

// Runs the built game with the given options in a fresh data folder.
GameRun RunGame(const std::string& options) {
    const auto data = std::filesystem::temp_directory_path() / ("siegedrop-e2e-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string command = std::string(SIEGEDROP_BINARY_DIR) + "/siegedrop --headless --data-dir '" +
                                data.string() + "' " + options + " 2>/dev/null";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        std::string line(buffer.data());
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (!line.empty()) run.lastLine = line;
    }
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::filesystem::remove_all(data);
    return run;
}

TEST(Autoplay, PlaysTheFullLevelToAWinAndRepeatsForItsSeed) {
    const GameRun first = RunGame("--level 3 --autoplay --seed 1 --result-json");
    ASSERT_EQ(first.status, 0);
    const auto result = nlohmann::json::parse(first.lastLine);
    EXPECT_EQ(result["scene"], "Level3");
    EXPECT_EQ(result["state"], "Win");
    EXPECT_GE(result["stars"].get<int>(), 1);
    EXPECT_GT(result["unitsSpawned"].get<int>(), 0);
    EXPECT_GE(result["skillsUsed"].get<int>(), 1) << "the skill was fired at the enemy once it was ready";
    EXPECT_EQ(result["level"], 4) << "a win advances the level at once";

    const GameRun second = RunGame("--level 3 --autoplay --seed 1 --result-json");
    EXPECT_EQ(second.lastLine, first.lastLine) << "the same seed gives the same line, byte for byte";
}

TEST(Autoplay, TimedRunOfTheFirstSceneAndBadOptions) {
    const GameRun timed = RunGame("--seconds 2 --result-json");
    ASSERT_EQ(timed.status, 0);
    const auto result = nlohmann::json::parse(timed.lastLine);
    EXPECT_EQ(result["scene"], "Level1");
    EXPECT_EQ(result["frames"], 120);
    EXPECT_EQ(RunGame("--level zero").status, 2);
    EXPECT_EQ(RunGame("--frobnicate").status, 2);
}

}  // namespace
