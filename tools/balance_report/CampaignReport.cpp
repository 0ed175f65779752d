/*
 * Turns the result lines of whole campaigns into a summary per level, three verdicts on the
 * balance, a Markdown report and chart columns. ReadCampaign folds the attempts of one seed into
 * one entry per level, and Summarise gathers those entries over the seeds into spreads and counts.
 * The verdicts, Markdown and ChartData read only the finished report, so Summarise has to run
 * first. A level's stars stay unset until it is won, and the later steps use that to tell a win
 * from a loss.
 */
#include "tools/balance_report/CampaignReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tools {

namespace {

// Takes its own copy because it sorts. An odd count gives the middle value, an even one the mean
// of the middle two: 1200 and 1500 give 1350. No values give a default Spread.
Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {values.front(), median, values.back()};
}

// Whole numbers print without decimals and others with one, so 22 stays "22" and 22.5 becomes
// "22.5".
std::string Number(double value) {
    return value == static_cast<long long>(value) ? fmt::format("{}", static_cast<long long>(value))
                                                  : fmt::format("{:.1f}", value);
}

std::string SpreadText(const Spread& s) {
    return fmt::format("{} / {} / {}", Number(s.min), Number(s.median), Number(s.max));
}

const char* Verdict(bool met) { return met ? "met" : "**not met**"; }

}  // namespace

// Stops at the first malformed line, sets error and returns what was read so far. On success error
// is left untouched, so the caller must pass in an empty string and test it afterwards.
Campaign ReadCampaign(std::istream& lines, const std::string& name, int levelCount, std::string& error) {
    Campaign campaign{name, {}};
    std::string text;
    for (int lineNumber = 1; std::getline(lines, text); ++lineNumber) {
        // Blank lines are skipped but still counted, so the number in an error message matches the
        // file.
        if (text.empty()) continue;
        // The false argument turns exceptions off. Text that does not parse gives a discarded
        // value, which is no object, so the field checks below reject it.
        const auto record = nlohmann::json::parse(text, nullptr, false);
        const auto field = [&](const char* key) { return record.is_object() && record.contains(key); };
        // The order matters: the type checks index the const record, which is allowed only once
        // the keys are known to exist.
        if (!field("level") || !field("state") || !field("stars") || !field("try") || !field("levelTime") ||
            !field("unitsSpawned") || !field("moneyAfter") || !record["level"].is_number_integer() ||
            !record["state"].is_string()) {
            error = fmt::format("{}:{}: not a level result line", name, lineNumber);
            return campaign;
        }
        const int level = record["level"].get<int>();
        // A level outside 1 to levelCount ends the reading without an error, and what was
        // collected so far stands.
        if (level < 1 || level > levelCount) break;  // the looped order begins
        auto found = std::find_if(campaign.levels.begin(), campaign.levels.end(),
                                  [level](const LevelAttempts& a) { return a.level == level; });
        if (found == campaign.levels.end()) {
            LevelAttempts first;
            first.level = level;
            // Takes the iterator insert returns, because growing the vector may invalidate the old
            // one. Entries stand in the order the levels were first met, so readers look them up
            // by number and not by index.
            found = campaign.levels.insert(campaign.levels.end(), first);
        }
        LevelAttempts& attempts = *found;
        // A win sets stars, even to 0, so having a value marks the level as won and freezes its
        // entry.
        if (attempts.stars) continue;  // already won: a replay of a won level is not the campaign
        attempts.tries += 1;
        // Overwritten on each attempt, so they end up describing the win, or the last loss if the
        // level was never won.
        attempts.fightSeconds = record["levelTime"].get<double>();
        attempts.unitsSpawned = record["unitsSpawned"].get<int>();
        attempts.moneyAfter = record["moneyAfter"].get<int>();
        if (record["state"] == "Win") {
            attempts.stars = record["stars"].get<int>();
            if (level == levelCount) break;
        }
    }
    return campaign;
}

CampaignReport Summarise(std::vector<Campaign> campaigns, int levelCount) {
    CampaignReport report;
    report.levelCount = levelCount;
    report.campaigns = std::move(campaigns);
    for (int level = 1; level <= levelCount; ++level) {
        LevelSummary summary;
        summary.level = level;
        std::vector<double> stars, tries, seconds, units, money;
        for (const Campaign& campaign : report.campaigns) {
            // A campaign has at most one entry per level, so seeds counts the campaigns that tried
            // this level, which can be fewer than all of them.
            for (const LevelAttempts& a : campaign.levels) {
                if (a.level != level) continue;
                ++summary.seeds;
                tries.push_back(a.tries);
                seconds.push_back(a.fightSeconds);
                units.push_back(a.unitsSpawned);
                money.push_back(a.moneyAfter);
                // A level tried but not won still adds its tries, seconds, units and money, but no
                // stars. With no win at all the stars spread stays the default one.
                if (!a.stars) continue;
                ++summary.wins;
                stars.push_back(*a.stars);
                if (*a.stars >= 1 && a.tries <= 2) ++summary.winsWithinTwo;
                if (*a.stars == 3) ++summary.threeStarWins;
            }
        }
        summary.stars = SpreadOf(stars);
        summary.tries = SpreadOf(tries);
        summary.seconds = SpreadOf(seconds);
        summary.units = SpreadOf(units);
        summary.money = SpreadOf(money);
        // Added for each level from 1 up, even one no campaign reached, so levels[i] is level i +
        // 1 and neighbours in the vector are neighbouring levels.
        report.levels.push_back(summary);
    }
    return report;
}

bool CampaignReport::EveryLevelWonWithinTwoTries() const {
    const int seeds = static_cast<int>(campaigns.size());
    // Without campaigns the counts would all be 0 and match, so no seeds means not met. A level
    // that one seed never reached fails, because its count is lower than the number of campaigns.
    return seeds > 0 && std::all_of(levels.begin(), levels.end(), [seeds](const LevelSummary& l) {
               return l.seeds == seeds && l.winsWithinTwo == seeds;
           });
}

bool CampaignReport::NoLateLevelAlwaysThreeStars(int fromLevel) const {
    return std::none_of(levels.begin(), levels.end(), [fromLevel](const LevelSummary& l) {
        // Compares with the seeds that reached the level, not with all campaigns. A level nobody
        // reached is left out, as 0 wins of 0 seeds would otherwise look like three stars every
        // time.
        return l.level >= fromLevel && l.seeds > 0 && l.threeStarWins == l.seeds;
    });
}

bool CampaignReport::MoneyGrows() const {
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // The rise must be strict: 600, 800, 1200 passes, while 600, 500 or two equal medians
        // fail. So does a later level without any seed, whose median means nothing.
        if (levels[i].seeds == 0 || levels[i].money.median <= levels[i - 1].money.median) return false;
    }
    return !levels.empty();
}

std::string Markdown(const CampaignReport& report, const std::string& chartFile) {
    const int seeds = static_cast<int>(report.campaigns.size());
    std::string out = fmt::format(
        "# Balance of the campaign\n\n"
        "The built-in player (`--autoplay`) played the whole campaign from a fresh save, {} times with "
        "seeds {} to {}, buying units and upgrades in the shop between battles as it goes. Per level: the "
        "campaigns that won it, the stars of the win, the attempts it took, the seconds of the winning "
        "fight, the units dropped in it and the money once its reward was paid (min / median / max). "
        "Made by `scripts/balance.sh`.\n\n",
        seeds, report.campaigns.empty() ? "" : report.campaigns.front().name,
        report.campaigns.empty() ? "" : report.campaigns.back().name);
    out += fmt::format("![Stars and money per level]({})\n\n", chartFile);
    out += "## Goals\n\n";
    out += fmt::format("- Every level won with at least one star within two tries, on every seed: {}\n",
                       Verdict(report.EveryLevelWonWithinTwoTries()));
    out += fmt::format("- From level 4 on, no level won with three stars on every seed: {}\n",
                       Verdict(report.NoLateLevelAlwaysThreeStars()));
    out += fmt::format("- Money grows from level to level (median after the reward): {}\n\n",
                       Verdict(report.MoneyGrows()));
    out += "## Per level\n\n";
    out += "| level | won | 3 stars | stars | tries | fight s | units | money after |\n";
    out += "|---:|---:|---:|:---:|:---:|:---:|:---:|:---:|\n";
    for (const LevelSummary& l : report.levels) {
        out += fmt::format("| {} | {}/{} | {} | {} | {} | {} | {} | {} |\n", l.level, l.wins, l.seeds,
                           l.threeStarWins, SpreadText(l.stars), SpreadText(l.tries), SpreadText(l.seconds),
                           SpreadText(l.units), SpreadText(l.money));
    }
    out += "\n## Per seed\n\nStars of each win, the attempts in brackets when it took more than one; "
           "`-` a level lost every time or never reached.\n\n| seed |";
    // The header, the alignment row and the seed rows run over the same levels, since a Markdown
    // table needs the same number of cells in each.
    for (int level = 1; level <= report.levelCount; ++level) out += fmt::format(" {} |", level);
    out += "\n|---:|";
    for (int level = 1; level <= report.levelCount; ++level) out += ":---:|";
    out += "\n";
    for (const Campaign& campaign : report.campaigns) {
        out += fmt::format("| {} |", campaign.name);
        for (int level = 1; level <= report.levelCount; ++level) {
            auto a = std::find_if(campaign.levels.begin(), campaign.levels.end(),
                                  [level](const LevelAttempts& x) { return x.level == level; });
            // A win on the second try gives "2★ (2)", one on the first just "3★". A level lost
            // three times gives "- (3)", and one never reached "-".
            std::string cell = a == campaign.levels.end() || !a->stars ? "-" : fmt::format("{}★", *a->stars);
            if (a != campaign.levels.end() && a->tries > 1) cell += fmt::format(" ({})", a->tries);
            out += " " + cell + " |";
        }
        out += "\n";
    }
    return out;
}

// One row of columns separated by spaces per level, under a # header. Levels without a win still
// get a row, with the default stars.
std::string ChartData(const CampaignReport& report) {
    std::string out = "# level stars_min stars_median stars_max money_median\n";
    for (const LevelSummary& l : report.levels) {
        out += fmt::format("{} {} {} {} {}\n", l.level, Number(l.stars.min), Number(l.stars.median),
                           Number(l.stars.max), Number(l.money.median));
    }
    return out;
}

}  // namespace Tools
