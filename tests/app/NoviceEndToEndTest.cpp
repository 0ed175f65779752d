/*
 * Plays whole campaigns in the real program with its built-in players and compares the result
 * lines they leave. CampaignLines makes one run in a fresh folder and hands back its result file,
 * one line a level. The tests set the novice against itself, against the expert, and the plain
 * option against the named expert; an unknown player must be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"

namespace {

using AppTesting::GameRun;

// The level result lines of a campaign played from a fresh save.
std::vector<std::string> CampaignLines(const std::string& autoplay, int seed) {
    const Testing::TempFolder folder;
    const auto data = folder.Path();
    const auto file = data / "levels.jsonl";
    const GameRun run = AppTesting::RunGameIn(
        data, autoplay + " --levels 3 --seed " + std::to_string(seed) + " --level-results '" + file.string() + "'");
    // An EXPECT does not leave the function, so a failed run still returns whatever lines it
    // wrote. The callers check their count before they parse them.
    EXPECT_EQ(run.status, 0) << autoplay;
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(NoviceEndToEnd, PlaysTheCampaignOtherwiseThanTheExpertAndTheSameForItsSeed) {
    const auto novice = CampaignLines("--autoplay=novice", 4);
    ASSERT_EQ(novice.size(), 3u);
    EXPECT_EQ(CampaignLines("--autoplay=novice", 4), novice) << "the same seed plays the same campaign";
    const auto expert = CampaignLines("--autoplay", 4);
    ASSERT_EQ(expert.size(), 3u);
    for (std::size_t i = 0; i < novice.size(); ++i) {
        const auto n = nlohmann::json::parse(novice[i]);
        const auto e = nlohmann::json::parse(expert[i]);
        EXPECT_EQ(n["state"], "Win") << novice[i];
        // Bursts with rests between them take longer than the expert's steady stream.
        EXPECT_GT(n["levelTime"].get<double>(), e["levelTime"].get<double>()) << "level " << i + 1;
    }
    EXPECT_EQ(CampaignLines("--autoplay=expert", 4), expert);
}

TEST(NoviceEndToEnd, AnUnknownBuiltInPlayerIsRefused) {
    const GameRun run = AppTesting::RunHeadless("--autoplay=wizard", Testing::Errors::Kept);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("'wizard' is not a built-in player"), std::string::npos) << run.errors;
}

}  // namespace
