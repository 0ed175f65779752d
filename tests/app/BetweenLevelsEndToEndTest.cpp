#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameRun.h"

namespace {

using AppTesting::GameRun;
using AppTesting::RunGameIn;

// From a new player's first launch: the two tutorial levels, then the first start screen with
// its cheapest-unit offer, which the built-in player buys with the money won before it fights
// and wins. The units bought are in the save file: the next launch owns them and opens the
// next level, which is played in turn.
TEST(BetweenLevels, TheOfferBoughtOnTheStartScreenIsSavedAndTheNextLevelFollows) {
    const Testing::TempFolder folder;
    const auto data = folder.Path();
    const GameRun first = RunGameIn(data, "--autoplay --levels 3 --seed 1 --result-json");
    ASSERT_EQ(first.status, 0);
    const auto won = nlohmann::json::parse(first.lastLine);
    EXPECT_EQ(won["scene"], "Level3");
    EXPECT_EQ(won["level"], won["state"] == "Win" ? 4 : 3);
    const int owned = won["unitsOwned"].get<int>();
    EXPECT_GE(owned, 2) << "the Rifleman and at least the cheapest unit bought";
    EXPECT_GE(won["upgradeLevels"], 1) << "the level the second tutorial has the player buy";

    const GameRun reopened = RunGameIn(data, "--frames 1 --result-json");
    ASSERT_EQ(reopened.status, 0);
    const auto restored = nlohmann::json::parse(reopened.lastLine);
    EXPECT_EQ(restored["unitsOwned"], owned) << "the save file holds the units";
    EXPECT_EQ(restored["money"], won["money"]);
    EXPECT_EQ(restored["level"], won["level"]);
    EXPECT_EQ(restored["upgradeLevels"], won["upgradeLevels"]);

    const GameRun next = RunGameIn(data, "--autoplay --levels 1 --seed 1 --result-json");
    ASSERT_EQ(next.status, 0);
    const auto played = nlohmann::json::parse(next.lastLine);
    EXPECT_EQ(played["level"], restored["level"].get<int>() + (played["state"] == "Win" ? 1 : 0));
    EXPECT_GT(played["unitsSpawned"].get<int>(), 0);
    EXPECT_GE(played["unitsOwned"].get<int>(), owned);
}

}  // namespace
