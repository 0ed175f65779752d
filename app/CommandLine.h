#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace App {

enum class AutoplayProfile { Expert, Novice };

// The program's options; see Usage().
struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<int> level;       // 1-based
    std::optional<int> levels;      // levels won or lost before the run ends
    std::optional<int> untilLevel;  // the run ends once this level (1-based) is won
    bool autoplay = false;
    AutoplayProfile autoplayProfile = AutoplayProfile::Expert;
    std::optional<std::uint32_t> seed;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::string> screenshot;
    std::optional<std::pair<int, int>> windowSize;  // pixels
    std::optional<std::string> captureScreens;      // folder
    std::optional<std::string> script;
    std::optional<std::string> record;        // replay file to write
    std::optional<std::string> replay;        // replay file to play
    std::optional<std::string> levelResults;  // file of one JSON line per level won or lost
    bool resultJson = false;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The help text, made from the same declarations the command line is read with.
std::string Usage();
// Every option's long name ("--level"), in the order of the help text.
std::vector<std::string> OptionNames();

}  // namespace App
