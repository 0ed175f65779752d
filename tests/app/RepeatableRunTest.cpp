// A headless run that wins levels and loads the next ones repeats byte for byte for its seed:
// a scene load takes the same number of frames on every run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

std::string ResultOf(const std::string& options) {
    const Testing::TempFolder data;
    return Testing::RunProgram(Testing::BuiltProgram("siegedrop") + " --headless --data-dir " +
                               Testing::Quoted(data.Path()) + " " + options)
        .LastLine();
}

TEST(RepeatableRun, ARunThatWinsAndLoadsOnGivesTheSameLineEveryTime) {
    // The built-in player goes through the screens from level to level, every load of the way
    // in between; then scripted taps win the first level through its buttons.
    const std::string options = "--seed 5 --levels 3 --autoplay --result-json";
    const std::string first = ResultOf(options);
    ASSERT_FALSE(first.empty());
    const auto result = nlohmann::json::parse(first);
    EXPECT_EQ(result["scene"], "Level3") << "two levels were won and the third one was loaded";
    for (int run = 2; run <= 3; ++run) EXPECT_EQ(ResultOf(options), first) << "run " << run;

    const std::string script = "--seconds 60 --result-json --script '" +
                               (Testing::FixturesDir() / "input" / "first_level_through_buttons.json").string() + "'";
    const std::string scripted = ResultOf(script);
    ASSERT_FALSE(scripted.empty());
    EXPECT_EQ(nlohmann::json::parse(scripted)["state"], "Win");
    for (int run = 2; run <= 3; ++run) EXPECT_EQ(ResultOf(script), scripted) << "scripted run " << run;
}

}  // namespace
