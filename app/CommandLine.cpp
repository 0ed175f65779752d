#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace App {

namespace {

// The whole text must be the number: "12x" stops before the end and gives nothing, as do an empty
// text, a leading space or plus sign and a value too large for T. A minus sign fails for unsigned
// types.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = ParseNumber<int>(text.substr(0, x));
    const auto h = ParseNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) return std::nullopt;
    return std::pair{*w, *h};
}

// A check that says what the option needs when its value will not do. Its description is
// empty: the help text names the value (N, DIR, ...) and says the rest in words.
CLI::Validator Needs(std::function<bool(const std::string&)> good, std::string need) {
    return CLI::Validator(
        [good = std::move(good), need = std::move(need)](std::string& value) { return good(value) ? "" : need; }, "");
}

template <class T>
CLI::Validator WholeNumberFrom(T least, std::string need) {
    return Needs(
        [least](const std::string& v) {
            auto n = ParseNumber<T>(v);
            return n && *n >= least;
        },
        std::move(need));
}

std::string NotAPlayer(const std::string& profile) {
    return fmt::format("'{}' is not a built-in player: use --autoplay=expert or --autoplay=novice", profile);
}

// Options that cannot go together, with the reason the refusal gives.
struct Conflict {
    const char* option;
    std::vector<const char*> others;
    const char* reason;
};

const std::vector<Conflict>& Conflicts() {
    static const std::vector<Conflict> conflicts{
        {"--replay",
         {"--autoplay", "--script", "--level", "--levels", "--until-level", "--seed", "--frames", "--seconds",
          "--record", "--data-dir"},
         "plays the run the file holds"},
        {"--headless",
         {"--screenshot", "--capture-screens", "--size"},
         "opens no window, so it has no pictures and no size"},
    };
    return conflicts;
}

// The help text: each option with the value it takes ("--level N"), its help beside it; what
// cannot go together is said once, below the options.
class HelpFormat : public CLI::Formatter {
public:
    std::string make_option_name(const CLI::Option* option, bool) const override {
        std::string name = option->get_name(false, true);
        name.erase(std::min(name.find('{'), name.size()));  // the flag's own default value
        return name;
    }
    std::string make_option_opts(const CLI::Option* option) const override {
        const std::string& value = option->get_option_text();
        if (value.empty() || value.front() == '[') return value;
        return " " + value;
    }
};

// Words wrapped at the width of a terminal, the lines after the first indented.
std::string Wrapped(const std::string& text, std::size_t width, const std::string& indent) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += "\n" + indent;
            lineLength = indent.size();
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        start = end + 1;
    }
    return out;
}

std::string ConflictsHelp() {
    std::string text = "Refused together:\n";
    for (const Conflict& conflict : Conflicts()) {
        std::string others;
        for (const char* other : conflict.others) others += (others.empty() ? "" : ", ") + std::string(other);
        text += "  " +
                Wrapped(fmt::format("{} with {}: it {}", conflict.option, others, conflict.reason), 76, "      ") +
                "\n";
    }
    return text + "Exit status: 0 on a normal end, 2 for bad options or data, 1 for an internal failure.";
}

// Every option of the program, once: its name, the value it takes, its help line, its check
// and where it goes. The help text, the checks and the conflicts all come from here.
class CommandLine {
public:
    explicit CommandLine(Options& o) : app_("siegedrop: a touch-screen battle game", "siegedrop") {
        app_.set_help_flag();
        app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        app_.formatter(std::make_shared<HelpFormat>());
        app_.get_formatter()->column_width(26);
        app_.get_formatter()->label("OPTIONS", "options");
        app_.footer(ConflictsHelp());

        app_.add_flag("--headless", o.headless,
                      "no window, no sound; fixed time step, as fast as it can.\n"
                      "With no option that ends the run (--autoplay, --levels, --until-level,\n"
                      "--frames, --seconds, --replay) it ends once the level has loaded");
        Path("--data-dir", "DIR", o.dataDir, "the folder of the save file and settings");
        Path("--assets", "DIR", o.assetsDir, "the game's data folder (scene list, levels, templates)");
        Number<int>("--level", "N", o.level, 1, "needs a level number from 1",
                    "open level N (from 1) directly, without the save file");
        app_.add_flag("--autoplay{expert}", autoplayProfile_,
                      "let the built-in player play (level after level unless --level);\n"
                      "--autoplay=novice plays as a beginner would (expert by default)")
            ->option_text("[=PROFILE]")
            ->check(
                CLI::Validator([](std::string& v) { return v == "expert" || v == "novice" ? "" : NotAPlayer(v); }, ""));
        Number<int>("--levels", "N", o.levels, 1, "needs a number of levels from 1",
                    "stop after N levels have been won or lost");
        Number<int>("--until-level", "N", o.untilLevel, 1, "needs a level number from 1",
                    "stop once level N has been won");
        Number<std::uint32_t>("--seed", "S", o.seed, 0, "needs a whole number from 0 to 4294967295",
                              "one seed for every random draw");
        Number<long>("--frames", "N", o.frames, 0, "needs a whole number of frames", "stop after N frames");
        app_.add_option_function<std::string>(
                "--seconds", [&o](const std::string& s) { o.seconds = ParseNumber<double>(s); },
                "stop after S seconds of game time")
            ->type_name("S")
            ->option_text("S")
            ->check(Needs(
                [](const std::string& v) {
                    auto n = ParseNumber<double>(v);
                    return n && std::isfinite(*n) && *n >= 0;
                },
                "needs a number of seconds"));
        Path("--screenshot", "FILE", o.screenshot, "write the last frame as a PNG");
        app_.add_option_function<std::string>(
                "--size", [&o](const std::string& v) { o.windowSize = ParseSize(v); },
                "the window's size in pixels (default 540x960)")
            ->type_name("WxH")
            ->option_text("WxH")
            ->check(Needs([](const std::string& v) { return ParseSize(v).has_value(); },
                          "needs a width and height in pixels, like 1080x1920"));
        Path("--capture-screens", "DIR", o.captureScreens,
             "a picture of every screen once it has settled (for review)");
        Path("--script", "FILE", o.script, "play timed touches from a JSON file");
        Path("--record", "FILE", o.record, "write a replay of the run (version, seed, level, save, inputs)");
        Path("--replay", "FILE", o.replay, "play a replay again, in its own temporary data folder");
        app_.add_flag("--result-json", o.resultJson, "print one JSON line with the result at exit");
        Path("--level-results", "FILE", o.levelResults, "write one JSON line for every level won or lost");
        app_.add_flag("-h,--help", o.help, "this text");

        for (const Conflict& conflict : Conflicts()) {
            for (const char* other : conflict.others)
                app_.get_option(conflict.option)->excludes(app_.get_option(other));
        }
    }

    // Empty when the arguments are good, else what is wrong with them.
    std::string Parse(const std::vector<std::string>& args, Options& o) {
        // CLI11 reads a flag's empty value as the flag alone.
        if (std::find(args.begin(), args.end(), "--autoplay=") != args.end()) return "--autoplay: " + NotAPlayer("");
        std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
        try {
            app_.parse(reversed);
        } catch (const CLI::ExcludesError&) {
            return ConflictMessage();
        } catch (const CLI::ParseError& e) {
            return e.what();
        }
        o.autoplay = app_.count("--autoplay") > 0;
        o.autoplayProfile = autoplayProfile_ == "novice" ? AutoplayProfile::Novice : AutoplayProfile::Expert;
        return "";
    }

    std::string Help() const { return app_.help(); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const CLI::Option* option : app_.get_options()) names.push_back(option->get_name());
        return names;
    }

private:
    void Path(const std::string& name, const std::string& value, std::optional<std::string>& target,
              const std::string& help) {
        app_.add_option_function<std::string>(
                name, [&target](const std::string& v) { target = v; }, help)
            ->type_name(value)
            ->option_text(value)
            ->check(Needs([](const std::string& v) { return !v.empty(); }, "needs a path"));
    }

    template <class T>
    void Number(const std::string& name, const std::string& value, std::optional<T>& target, T least,
                const std::string& need, const std::string& help) {
        // Read in decimal here: CLI11's own reading takes "010" for eight.
        app_.add_option_function<std::string>(
                name, [&target](const std::string& n) { target = ParseNumber<T>(n); }, help)
            ->type_name(value)
            ->option_text(value)
            ->check(WholeNumberFrom<T>(least, need));
    }

    std::string ConflictMessage() const {
        for (const Conflict& conflict : Conflicts()) {
            if (app_.count(conflict.option) == 0) continue;
            for (const char* other : conflict.others) {
                if (app_.count(other) > 0) {
                    return fmt::format("{} {}; it cannot be combined with {}", conflict.option, conflict.reason, other);
                }
            }
        }
        return "two options were given that cannot go together";
    }

    CLI::App app_;
    std::string autoplayProfile_ = "expert";
};

}  // namespace

std::string Usage() {
    Options unused;
    return CommandLine(unused).Help();
}

std::vector<std::string> OptionNames() {
    Options unused;
    return CommandLine(unused).Names();
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine line(result.options);
    result.error = line.Parse(args, result.options);
    return result;
}

}  // namespace App
