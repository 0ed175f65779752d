#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace App {

namespace {

template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<std::string>* PathOption(Options& o, const std::string& arg) {
    if (arg == "--data-dir") return &o.dataDir;
    if (arg == "--assets") return &o.assetsDir;
    if (arg == "--screenshot") return &o.screenshot;
    if (arg == "--script") return &o.script;
    if (arg == "--capture-screens") return &o.captureScreens;
    if (arg == "--record") return &o.record;
    if (arg == "--replay") return &o.replay;
    if (arg == "--level-results") return &o.levelResults;
    return nullptr;
}

}  // namespace

std::string Usage() {
    return "usage: siegedrop [options]\n"
           "  --headless          no window, no sound; fixed time step, as fast as it can\n"
           "  --data-dir DIR      the folder of the save file and settings\n"
           "  --assets DIR        the game's data folder (scene list, levels, templates)\n"
           "  --level N           open level N (from 1) directly, without the save file\n"
           "  --autoplay[=expert|novice]  let the built-in player play (level after level unless\n"
           "                      --level); the novice plays as someone new to the game\n"
           "  --levels N          stop after N levels have been won or lost\n"
           "  --until-level N     stop once level N has been won\n"
           "  --seed S            one seed for every random draw\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --size WxH          the window's size in pixels (default 540x960)\n"
           "  --capture-screens DIR  a picture of every screen once it has settled (for review)\n"
           "  --script FILE       play timed touches from a JSON file\n"
           "  --record FILE       write a replay of the run (version, seed, level, save, inputs)\n"
           "  --replay FILE       play a replay again, in its own temporary data folder\n"
           "  --result-json       print one JSON line with the result at exit\n"
           "  --level-results FILE  write one JSON line for every level won or lost\n"
           "  --help              this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay" || arg.starts_with("--autoplay=")) {
            const std::string profile = arg == "--autoplay" ? "expert" : arg.substr(arg.find('=') + 1);
            if (profile != "expert" && profile != "novice") {
                return fail(fmt::format("--autoplay={} is not a built-in player: use --autoplay=expert or --autoplay=novice", profile));
            }
            o.autoplay = true;
            o.autoplayProfile = profile == "novice" ? AutoplayProfile::Novice : AutoplayProfile::Expert;
        } else if (arg == "--result-json") {
            o.resultJson = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (auto* path = PathOption(o, arg)) {
            auto v = value();
            if (!v || v->empty()) return fail(fmt::format("{} needs a path", arg));
            *path = *v;
        } else if (arg == "--level") {
            auto v = value();
            auto n = v ? ParseNumber<int>(*v) : std::nullopt;
            if (!n || *n < 1) return fail("--level needs a level number from 1");
            o.level = n;
        } else if (arg == "--size") {
            auto v = value();
            const auto x = v ? v->find('x') : std::string::npos;
            auto w = x != std::string::npos ? ParseNumber<int>(v->substr(0, x)) : std::nullopt;
            auto h = x != std::string::npos ? ParseNumber<int>(v->substr(x + 1)) : std::nullopt;
            if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) {
                return fail("--size needs a width and height in pixels, like 1080x1920");
            }
            o.windowSize = {*w, *h};
        } else if (arg == "--levels") {
            auto v = value();
            auto n = v ? ParseNumber<int>(*v) : std::nullopt;
            if (!n || *n < 1) return fail("--levels needs a number of levels from 1");
            o.levels = n;
        } else if (arg == "--until-level") {
            auto v = value();
            auto n = v ? ParseNumber<int>(*v) : std::nullopt;
            if (!n || *n < 1) return fail("--until-level needs a level number from 1");
            o.untilLevel = n;
        } else if (arg == "--seed") {
            auto v = value();
            auto n = v ? ParseNumber<std::uint32_t>(*v) : std::nullopt;
            if (!n) return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = n;
        } else if (arg == "--frames") {
            auto v = value();
            auto n = v ? ParseNumber<long>(*v) : std::nullopt;
            if (!n || *n < 0) return fail("--frames needs a whole number of frames");
            o.frames = n;
        } else if (arg == "--seconds") {
            auto v = value();
            auto n = v ? ParseNumber<double>(*v) : std::nullopt;
            if (!n || !std::isfinite(*n) || *n < 0) return fail("--seconds needs a number of seconds");
            o.seconds = n;
        } else {
            return fail(fmt::format("unknown option {}", arg));
        }
    }
    if (o.replay) {
        // The replay brings the run's own seed, level, save and inputs.
        const std::vector<std::pair<bool, const char*>> taken{
            {o.autoplay, "--autoplay"}, {o.script.has_value(), "--script"}, {o.level.has_value(), "--level"},
            {o.levels.has_value(), "--levels"}, {o.untilLevel.has_value(), "--until-level"},
            {o.seed.has_value(), "--seed"}, {o.frames.has_value(), "--frames"},
            {o.seconds.has_value(), "--seconds"}, {o.record.has_value(), "--record"}, {o.dataDir.has_value(), "--data-dir"}};
        for (const auto& [given, name] : taken) {
            if (given) return fail(fmt::format("--replay plays the run the file holds; it cannot be combined with {}", name));
        }
    }
    return result;
}

}  // namespace App
