/*
 * Feeds argument lists straight to the parser and checks what comes back, so no window or game run
 * is needed. The lists hold only options, with no program name in front. A result carries an error
 * text and the parsed options; an empty error means the list was accepted, which is why accepting
 * tests check it before they trust the options. The last test compares the parser's declared
 * option names with the README and the usage text, so a new option has to reach both.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/TestWorld.h"

using App::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    // --headless is left out here because it is refused next to --size, --screenshot or
    // --capture-screens; it gets its own call further down.
    auto r = ParseCommandLine({"--size",
                               "1080x2340",
                               "--capture-screens",
                               "shots",
                               "--data-dir",
                               "/tmp/d",
                               "--assets",
                               "my-assets",
                               "--level",
                               "3",
                               "--autoplay",
                               "--seed",
                               "42",
                               "--frames",
                               "100",
                               "--seconds",
                               "2.5",
                               "--screenshot",
                               "s.png",
                               "--result-json",
                               "--until-level",
                               "12",
                               "--level-results",
                               "levels.jsonl"});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.windowSize, std::make_pair(1080, 2340));
    EXPECT_EQ(r.options.captureScreens, "shots");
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
    // Also covers the joined spelling, where the value follows an equals sign instead of being the
    // next argument.
    EXPECT_TRUE(ParseCommandLine({"--headless", "--level=2"}).options.headless);
    // Numbers are decimal, leading zeros or not.
    const auto zeros = ParseCommandLine({"--seed", "010", "--level", "08", "--frames", "0600"});
    // The values tell decimal from octal: read as octal, "010" would give 8 instead of 10, and
    // "08" would not be a number.
    ASSERT_EQ(zeros.error, "");
    EXPECT_EQ(zeros.options.seed, 10u);
    EXPECT_EQ(zeros.options.level, 8);
    EXPECT_EQ(zeros.options.frames, 600);
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
}

TEST(CommandLine, RejectsBadOptions) {
    // Each row is refused on its own: a value that is absent, empty, out of range or of the wrong
    // kind, an unknown option, or a stray word. {"--autoplay", "novice"} belongs here because a
    // profile has to be joined with an equals sign.
    const std::vector<std::vector<std::string>> bad = {
        {"--level"},          {"--level", "0"},         {"--level", "two"}, {"--seconds", "-1"},
        {"--seconds", "nan"}, {"--frames", "1.5"},      {"--seed", "-3"},   {"--data-dir"},
        {"--assets"},         {"--assets", ""},         {"--fly"},          {"--until-level", "0"},
        {"--until-level"},    {"--level-results"},      {"--size", "1080"}, {"--size", "32x32"},
        {"--autoplay=fast"},  {"--autoplay", "novice"}, {"--levels", "0"},  {"stray"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
}

TEST(CommandLine, AReplayTakesItsRunFromTheFileAlone) {
    // Recording goes together with options that shape the run, while a replay accepts only those
    // that leave the run itself unchanged, such as --headless and --result-json.
    auto r = ParseCommandLine({"--record", "run.json", "--autoplay", "--seed", "3"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.record, "run.json");
    r = ParseCommandLine({"--replay", "run.json", "--headless", "--result-json"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.replay, "run.json");
    for (const char* other :
         {"--autoplay", "--seed", "--level", "--script", "--record", "--data-dir", "--frames", "--until-level"}) {
        std::vector<std::string> args{"--replay", "run.json", other};
        // The option gets a value it would accept alone, so the refusal comes from the
        // combination. For example, --seed is tried with "2" and --script with "x", while
        // --autoplay needs none.
        if (std::string(other) != "--autoplay")
            args.push_back(std::string(other) == "--seed" || std::string(other) == "--level" ||
                                   std::string(other) == "--frames" || std::string(other) == "--until-level"
                               ? "2"
                               : "x");
        const auto refused = ParseCommandLine(args);
        EXPECT_NE(refused.error.find(std::string("cannot be combined with ") + other), std::string::npos)
            << refused.error;
    }
    EXPECT_NE(ParseCommandLine({"--replay"}).error, "");
}

TEST(CommandLine, TheBuiltInPlayerTakesAnOptionalProfile) {
    // A bare --autoplay means the expert profile, and the position of --levels makes no
    // difference.
    const std::vector<std::pair<std::vector<std::string>, App::AutoplayProfile>> cases = {
        {{"--autoplay"}, App::AutoplayProfile::Expert},
        {{"--autoplay=expert"}, App::AutoplayProfile::Expert},
        {{"--autoplay=novice", "--levels", "2"}, App::AutoplayProfile::Novice},
        {{"--levels", "2", "--autoplay=novice"}, App::AutoplayProfile::Novice},
    };
    for (const auto& [args, profile] : cases) {
        const auto r = ParseCommandLine(args);
        ASSERT_EQ(r.error, "") << args[0];
        EXPECT_TRUE(r.options.autoplay) << args[0];
        EXPECT_EQ(r.options.autoplayProfile, profile) << args[0];
    }
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options.autoplay);
    // An empty profile is an error, not a request for the default, and names are case-sensitive.
    for (const char* wrong : {"--autoplay=", "--autoplay=Novice", "--autoplay=wizard"}) {
        const auto r = ParseCommandLine({wrong});
        // None of the wrong spellings contains this exact text, so a message that merely echoes
        // the argument fails; it has to show a valid form.
        EXPECT_NE(r.error.find("--autoplay=novice"), std::string::npos) << wrong << ": " << r.error;
    }
    EXPECT_NE(ParseCommandLine({"--replay", "run.json", "--autoplay=novice"}).error, "");
}

// Options that cannot go together are refused whichever comes first, naming both.
TEST(CommandLine, RefusesOptionsThatCannotGoTogether) {
    struct Case {
        std::vector<std::string> args;
        // Otherwise a piece of text the error must contain, not necessarily the whole message.
        std::string refusal;  // empty: accepted
    };
    // The first two rows swap the order of the same pair. The fifth breaks the rule twice, so it
    // asks only that --headless be named.
    const std::vector<Case> cases = {
        {{"--headless", "--screenshot", "f.png"},
         "--headless opens no window, so it has no pictures and no size; it cannot be combined with --screenshot"},
        {{"--screenshot", "f.png", "--headless"}, "cannot be combined with --screenshot"},
        {{"--headless", "--capture-screens", "d"}, "cannot be combined with --capture-screens"},
        {{"--headless", "--size", "1080x2340", "--record", "r.json"}, "cannot be combined with --size"},
        {{"--headless", "--screenshot", "f.png", "--capture-screens", "d"}, "--headless"},
        {{"--replay", "r.json", "--seconds", "3"},
         "--replay plays the run the file holds; it cannot be combined with --seconds"},
        {{"--levels", "2", "--replay", "r.json"}, "cannot be combined with --levels"},
        {{"--size", "1080x2340", "--record", "r.json", "--frames", "5"}, ""},
        {{"--screenshot", "f.png", "--capture-screens", "d", "--size", "1536x2048"}, ""},
        {{"--replay", "r.json", "--headless", "--level-results", "l.jsonl"}, ""},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // Needs its own branch, since searching for an empty string succeeds in any text and would
        // let an error pass as accepted.
        if (c.refusal.empty()) {
            EXPECT_EQ(r.error, "") << c.args[0] << " " << c.args[1];
        } else {
            EXPECT_NE(r.error.find(c.refusal), std::string::npos) << r.error;
        }
    }
}

// The README's list of options is the help text's, no more and no fewer.
TEST(CommandLine, TheReadmeListsExactlyTheProgramsOptions) {
    std::ifstream in(Testing::SourceDir() / "README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const auto start = text.find("## The program");
    // An unreadable README leaves the text empty, so it stops here too.
    ASSERT_NE(start, std::string::npos);
    // The space after the hashes keeps "###" subheadings inside the section. If no further heading
    // follows, the huge length passed to substr is cut to the end of the text.
    const auto end = text.find("\n## ", start + 1);
    std::set<std::string> listed;
    std::istringstream section(text.substr(start, end - start));
    // The capture ends at the first character that is neither a lowercase letter nor a hyphen, so
    // `--autoplay=novice` yields --autoplay.
    const std::regex name("`(--[a-z-]+)");
    for (std::string line; std::getline(section, line);) {
        if (line.rfind("| `--", 0) != 0) continue;
        // The search starts at 1 to skip the row's opening bar. Options mentioned in later cells,
        // such as in a description, do not count as listed.
        const std::string firstCell = line.substr(0, line.find('|', 1));
        for (std::sregex_iterator m(firstCell.begin(), firstCell.end(), name), none; m != none; ++m)
            listed.insert((*m)[1]);
    }
    const auto options = App::OptionNames();
    // Sets make the comparison independent of order and fail on a name absent from either side.
    const std::set<std::string> declared(options.begin(), options.end());
    EXPECT_EQ(listed, declared);
    const std::string usage = App::Usage();
    for (const std::string& option : options) EXPECT_NE(usage.find(option), std::string::npos) << option;
}
