#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using App::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--assets", "my-assets", "--level", "3", "--autoplay", "--seed", "42",
                               "--frames", "100", "--seconds", "2.5", "--screenshot", "s.png", "--result-json",
                               "--until-level", "12", "--level-results", "levels.jsonl"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.assetsDir, "my-assets");
    EXPECT_EQ(r.options.level, 3);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.frames, 100);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.screenshot, "s.png");
    EXPECT_TRUE(r.options.resultJson);
    EXPECT_EQ(r.options.untilLevel, 12);
    EXPECT_EQ(r.options.levelResults, "levels.jsonl");
}

TEST(CommandLine, RejectsBadOptions) {
    const std::vector<std::vector<std::string>> bad = {
        {"--level"}, {"--level", "0"}, {"--level", "two"}, {"--seconds", "-1"}, {"--seconds", "nan"},
        {"--frames", "1.5"}, {"--seed", "-3"}, {"--data-dir"}, {"--assets"}, {"--assets", ""}, {"--fly"},
        {"--until-level", "0"}, {"--until-level"}, {"--level-results"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
}

TEST(CommandLine, AReplayTakesItsRunFromTheFileAlone) {
    auto r = ParseCommandLine({"--record", "run.json", "--autoplay", "--seed", "3"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.record, "run.json");
    r = ParseCommandLine({"--replay", "run.json", "--headless", "--result-json"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.replay, "run.json");
    for (const char* other : {"--autoplay", "--seed", "--level", "--script", "--record", "--data-dir", "--frames", "--until-level"}) {
        std::vector<std::string> args{"--replay", "run.json", other};
        if (std::string(other) != "--autoplay") args.push_back(std::string(other) == "--seed" || std::string(other) == "--level" || std::string(other) == "--frames" || std::string(other) == "--until-level" ? "2" : "x");
        const auto refused = ParseCommandLine(args);
        EXPECT_NE(refused.error.find(std::string("cannot be combined with ") + other), std::string::npos) << refused.error;
    }
    EXPECT_NE(ParseCommandLine({"--replay"}).error, "");
}

TEST(CommandLine, TheBuiltInPlayerIsTheExpertUnlessTheNoviceIsAsked) {
    using App::AutoplayProfile;
    const std::vector<std::pair<std::string, AutoplayProfile>> cases = {
        {"--autoplay", AutoplayProfile::Expert},
        {"--autoplay=expert", AutoplayProfile::Expert},
        {"--autoplay=novice", AutoplayProfile::Novice},
    };
    for (const auto& [arg, profile] : cases) {
        const auto r = ParseCommandLine({arg});
        ASSERT_EQ(r.error, "") << arg;
        EXPECT_TRUE(r.options.autoplay) << arg;
        EXPECT_EQ(r.options.autoplayProfile, profile) << arg;
    }
    EXPECT_FALSE(ParseCommandLine({}).options.autoplay);
    for (const char* wrong : {"--autoplay=", "--autoplay=Novice", "--autoplay=wizard"}) {
        const auto r = ParseCommandLine({wrong});
        EXPECT_NE(r.error.find("--autoplay=novice"), std::string::npos) << wrong << ": " << r.error;
    }
    EXPECT_NE(ParseCommandLine({"--replay", "run.json", "--autoplay=novice"}).error, "");
}
