#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameRun.h"

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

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
