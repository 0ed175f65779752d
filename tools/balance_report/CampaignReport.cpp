/*
 * Turns the result lines of many seeded runs into per-level statistics, pass/fail goals and a
 * Markdown report. ReadCampaign folds one run's lines into one entry per level, and ReadShopNotes
 * must come after it, because it only marks levels that are already won. Summarise then regroups
 * the campaigns by level, from 1 to levelCount in order, and the goal methods rely on that order
 * when they index levels or compare neighbours. Markdown and ChartData only format what a finished
 * CampaignReport holds.
 */
#include "tools/balance_report/CampaignReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Tools {

namespace {

// Takes its own copy, so sorting leaves the caller's samples in order. No samples give 0 / 0 / 0,
// which is what the stars of a level nobody won come out as.
Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the two middle values: 1, 2, 4, 9 gives (2 + 4) / 2 = 3. Infinity
    // sorts last and stays infinite in the average, so one unwon seed in the middle pair makes the
    // median infinite.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {values.front(), median, values.back()};
}

// Whole values lose their decimals, others keep one: 42.0 becomes "42" and 2.5 stays "2.5". The
// value must be finite, since casting infinity to an integer is undefined.
std::string Number(double value) {
    return value == static_cast<long long>(value) ? fmt::format("{}", static_cast<long long>(value))
                                                  : fmt::format("{:.1f}", value);
}

std::string SpreadText(const Spread& s) {
    return fmt::format("{} / {} / {}", Number(s.min), Number(s.median), Number(s.max));
}

const char* Verdict(bool met) {
    return met ? "met" : "**not met**";
}

}  // namespace

// On a bad line the levels read so far are returned with error set. On success error is left
// untouched, so the caller should pass it in empty.
Campaign ReadCampaign(std::istream& lines, const std::string& name, int levelCount, std::string& error) {
    Campaign campaign{name, {}};
    std::string text;
    // The counter sits in the loop header so that skipped blank lines still count and the number
    // in an error matches the input.
    for (int lineNumber = 1; std::getline(lines, text); ++lineNumber) {
        if (text.empty()) continue;
        // With exceptions turned off, text that is not JSON yields a discarded value. That is no
        // object, so the field checks below reject it like any other bad line.
        const auto record = nlohmann::json::parse(text, nullptr, false);
        const auto field = [&](const char* key) { return record.is_object() && record.contains(key); };
        // The presence checks must stay ahead of the type checks: indexing a const record by a key
        // it lacks is undefined.
        if (!field("level") || !field("state") || !field("stars") || !field("try") || !field("levelTime") ||
            !field("unitsSpawned") || !field("moneyAfter") || !record["level"].is_number_integer() ||
            !record["state"].is_string()) {
            error = fmt::format("{}:{}: not a level result line", name, lineNumber);
            return campaign;
        }
        const int level = record["level"].get<int>();
        if (level < 1 || level > levelCount) break;  // the looped order begins
        auto found = std::find_if(campaign.levels.begin(), campaign.levels.end(),
                                  [level](const LevelAttempts& a) { return a.level == level; });
        if (found == campaign.levels.end()) {
            LevelAttempts first;
            first.level = level;
            // Appending may move the vector's storage, so found is taken again from insert. It
            // also keeps the levels in the order first played.
            found = campaign.levels.insert(campaign.levels.end(), first);
        }
        LevelAttempts& attempts = *found;
        if (attempts.stars) continue;  // already won: a replay of a won level is not the campaign
        // Attempts are counted from the lines themselves, while the three figures below are
        // overwritten each time. Two losses and a win leave tries at 3 and the seconds, units and
        // money of the win.
        attempts.tries += 1;
        attempts.fightSeconds = record["levelTime"].get<double>();
        attempts.unitsSpawned = record["unitsSpawned"].get<int>();
        attempts.moneyAfter = record["moneyAfter"].get<int>();
        if (record["state"] == "Win") {
            // Having a value at all is what marks the level as won, so a win with 0 stars still
            // counts and stops further lines for this level.
            attempts.stars = record["stars"].get<int>();
            if (level == levelCount) break;
        }
    }
    return campaign;
}

// The mark may stand anywhere in a line, so whatever a logger puts before it does not matter.
// Notes that do not parse, or that match no won level, change nothing.
void ReadShopNotes(std::istream& log, Campaign& campaign) {
    static constexpr std::string_view Mark = "autoplay shop: ";
    std::vector<int> seen;
    std::string text;
    while (std::getline(log, text)) {
        const auto at = text.find(Mark);
        if (at == std::string::npos) continue;
        int level = 0, money = 0;
        char cheapest[16] = {};
        // The width 15 leaves room for the terminator in the 16-character buffer. All three values
        // must be read, or the line is skipped.
        if (std::sscanf(text.c_str() + at + Mark.size(), "level=%d money=%d cheapest=%15s", &level, &money, cheapest) !=
            3) {
            continue;
        }
        if (std::find(seen.begin(), seen.end(), level) != seen.end()) continue;  // the first visit, before buying
        seen.push_back(level);
        // A note for level 5 belongs to the win of level 4. A note for level 1 looks for level 0,
        // finds none and is dropped.
        auto won = std::find_if(campaign.levels.begin(), campaign.levels.end(),
                                [level](const LevelAttempts& a) { return a.level == level - 1 && a.stars; });
        if (won == campaign.levels.end()) continue;
        const std::string price = cheapest;
        // A price of 150 with 200 in hand gives true; "none" or a price with anything but digits
        // gives false before stoll could throw. At most 15 digits fit easily in a long long.
        // Storing false still differs from empty, which means no note was found.
        won->shopAffordableAfter =
            price != "none" &&
            std::all_of(price.begin(), price.end(), [](unsigned char c) { return std::isdigit(c); }) &&
            std::stoll(price) <= money;
    }
}

// Each level gets a summary even if no seed reached it, so levels[i] is always level i + 1.
CampaignReport Summarise(std::vector<Campaign> campaigns, int levelCount) {
    CampaignReport report;
    report.levelCount = levelCount;
    report.campaigns = std::move(campaigns);
    for (int level = 1; level <= levelCount; ++level) {
        LevelSummary summary;
        summary.level = level;
        std::vector<double> stars, tries, triesToWin, seconds, units, money;
        for (const Campaign& campaign : report.campaigns) {
            for (const LevelAttempts& a : campaign.levels) {
                if (a.level != level) continue;
                ++summary.seeds;
                tries.push_back(a.tries);
                seconds.push_back(a.fightSeconds);
                units.push_back(a.unitsSpawned);
                money.push_back(a.moneyAfter);
                // A lost level still adds its last attempt to the tries, seconds, units and money
                // above, but nothing to the stars, wins or shop counts below.
                if (!a.stars) {
                    triesToWin.push_back(std::numeric_limits<double>::infinity());
                    continue;
                }
                triesToWin.push_back(a.tries);
                ++summary.wins;
                stars.push_back(*a.stars);
                // A win with 0 stars counts in wins but not here.
                if (*a.stars >= 1 && a.tries <= 2) ++summary.winsWithinTwo;
                if (*a.stars == 3) ++summary.threeStarWins;
                if (a.fightSeconds < 20.0) ++summary.winsUnder20Seconds;
                if (a.shopAffordableAfter) {
                    ++summary.shopNotes;
                    summary.shopAffordable += *a.shopAffordableAfter;
                }
            }
        }
        // A seed that never won the level needed more tries than any that did.
        for (std::size_t missing = summary.seeds; missing < report.campaigns.size(); ++missing) {
            triesToWin.push_back(std::numeric_limits<double>::infinity());
        }
        // Five seeds needing 1, 2 and 3 tries, with one that lost and one that never got there,
        // sort to 1, 2, 3, inf, inf: the median is 3. One more failure in place of a win makes it
        // infinite.
        summary.medianTriesToWin = SpreadOf(triesToWin).median;
        summary.stars = SpreadOf(stars);
        summary.tries = SpreadOf(tries);
        summary.seconds = SpreadOf(seconds);
        summary.units = SpreadOf(units);
        summary.money = SpreadOf(money);
        report.levels.push_back(summary);
    }
    return report;
}

// Comparing with the number of campaigns, not with the seeds that reached the level, makes a run
// that got stuck earlier fail the goal.
bool CampaignReport::EveryLevelWonWithinTwoTries() const {
    const int seeds = static_cast<int>(campaigns.size());
    return seeds > 0 && std::all_of(levels.begin(), levels.end(), [seeds](const LevelSummary& l) {
               return l.seeds == seeds && l.winsWithinTwo == seeds;
           });
}

// An infinite median fails whatever the limit. Only the median is compared, so fewer than half the
// seeds may have lost the level and the goal can still be met.
bool CampaignReport::EveryLevelWonWithinMedianTries(int most) const {
    return !campaigns.empty() && std::all_of(levels.begin(), levels.end(),
                                             [most](const LevelSummary& l) { return l.medianTriesToWin <= most; });
}

bool CampaignReport::ThreeStarShareFalls() const {
    const int seeds = static_cast<int>(campaigns.size());
    return seeds > 0 && std::all_of(levels.begin(), levels.end(), [seeds](const LevelSummary& l) {
               if (l.level <= 3) return l.threeStarWins == seeds;
               // Multiplying both sides keeps the share in whole numbers: with 5 seeds, 3
               // three-star wins pass (30 <= 35) and 4 do not (40 > 35). Levels outside the three
               // ranges are not judged.
               if (l.level >= 10 && l.level <= 12) return l.threeStarWins * 10 <= seeds * 7;
               if (l.level >= 19 && l.level <= 24) return l.threeStarWins * 10 <= seeds * 5;
               return true;
           });
}

bool CampaignReport::FightTimeRises() const {
    // Keeps levels[2], which is level 3, and the last three summaries within range.
    if (levels.size() < 4) return false;
    if (levels[2].seconds.median >= 30.0) return false;
    // A level no seed reached has a median of 0 and so fails the lower bound.
    return std::all_of(levels.end() - 3, levels.end(),
                       [](const LevelSummary& l) { return l.seconds.median >= 60.0 && l.seconds.median <= 120.0; });
}

bool CampaignReport::NoLevelAlwaysWonUnder20Seconds() const {
    const int seeds = static_cast<int>(campaigns.size());
    // Without the seeds > 0 test, an empty report would match 0 == 0 on every level; with it, no
    // campaigns means the goal holds.
    return std::none_of(levels.begin(), levels.end(),
                        [seeds](const LevelSummary& l) { return seeds > 0 && l.winsUnder20Seconds == seeds; });
}

bool CampaignReport::ShopAlwaysAffordableAfterAWin() const {
    // After the last level the campaign ends: there is no next start screen to look at.
    return levels.size() > 1 && std::all_of(levels.begin(), levels.end() - 1, [](const LevelSummary& l) {
               // A win without a shop note fails the goal just as one with nothing affordable
               // does.
               return l.wins > 0 && l.shopNotes == l.wins && l.shopAffordable == l.wins;
           });
}

// Judged against the seeds that reached the level, not all campaigns; levels nobody reached are
// passed over.
bool CampaignReport::NoLateLevelAlwaysThreeStars(int fromLevel) const {
    return std::none_of(levels.begin(), levels.end(), [fromLevel](const LevelSummary& l) {
        return l.level >= fromLevel && l.seeds > 0 && l.threeStarWins == l.seeds;
    });
}

// The median must rise strictly: 100, 150, 150 fails at the third level. A later level that no
// seed reached fails too.
bool CampaignReport::MoneyGrows() const {
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (levels[i].seeds == 0 || levels[i].money.median <= levels[i - 1].money.median) return false;
    }
    return !levels.empty();
}

namespace {

const char* Invocation(const std::string& profile) {
    return profile == "novice" ? "--autoplay=novice" : "--autoplay";
}

// The limits are written out in these texts and again in the goal methods, so both must change
// together.
std::string Goals(const ProfileReport& profile) {
    const CampaignReport& r = profile.report;
    std::string out = "### Goals\n\n";
    const auto goal = [&out](const char* text, bool met) { out += fmt::format("- {}: {}\n", text, Verdict(met)); };
    if (profile.profile == "novice") {
        goal("Every level won within three tries (median over the seeds)", r.EveryLevelWonWithinMedianTries(3));
    } else {
        goal("Every level won with at least one star within two tries, on every seed", r.EveryLevelWonWithinTwoTries());
        goal("Three stars on every seed at levels 1-3, on at most 7 of 10 at levels 10-12 and 5 of 10 at levels 19-24",
             r.ThreeStarShareFalls());
        goal("Median fight under 30 s at level 3 and 60-120 s on the last three levels", r.FightTimeRises());
        goal("No level won on every seed in under 20 s", r.NoLevelAlwaysWonUnder20Seconds());
    }
    // The economy is every player's: both are judged on it.
    goal("Money grows from level to level (median after the reward)", r.MoneyGrows());
    goal("After every win the shop has something the money pays for", r.ShopAlwaysAffordableAfterAWin());
    return out + "\n";
}

std::string LevelTable(const CampaignReport& report) {
    std::string out = "### Per level\n\n";
    out +=
        "| level | won | 3 stars | stars | tries | median tries | fight s | all won < 20 s | units | money after | "
        "shop affordable |\n";
    out += "|---:|---:|---:|:---:|:---:|---:|:---:|:---:|:---:|:---:|:---:|\n";
    const int seeds = static_cast<int>(report.campaigns.size());
    for (const LevelSummary& l : report.levels) {
        // Infinity has to be caught here, before Number would cast it.
        const std::string median = std::isfinite(l.medianTriesToWin) ? Number(l.medianTriesToWin) : "never";
        // A dash means no win had a shop note, while 0/5 means five had one and none could afford
        // anything.
        const std::string shop = l.shopNotes ? fmt::format("{}/{}", l.shopAffordable, l.shopNotes) : "-";
        // The cells must keep the order of the eleven header columns; won is counted out of the
        // seeds that reached the level.
        out += fmt::format("| {} | {}/{} | {} | {} | {} | {} | {} | {} | {} | {} | {} |\n", l.level, l.wins, l.seeds,
                           l.threeStarWins, SpreadText(l.stars), SpreadText(l.tries), median, SpreadText(l.seconds),
                           seeds > 0 && l.winsUnder20Seconds == seeds ? "yes" : "no", SpreadText(l.units),
                           SpreadText(l.money), shop);
    }
    return out;
}

std::string SeedTable(const CampaignReport& report) {
    std::string out =
        "\n### Per seed\n\nStars of each win, the attempts in brackets when it took more than one; "
        "`-` a level lost every time or never reached.\n\n| seed |";
    for (int level = 1; level <= report.levelCount; ++level) out += fmt::format(" {} |", level);
    out += "\n|---:|";
    for (int level = 1; level <= report.levelCount; ++level) out += ":---:|";
    out += "\n";
    for (const Campaign& campaign : report.campaigns) {
        out += fmt::format("| {} |", campaign.name);
        for (int level = 1; level <= report.levelCount; ++level) {
            // Looked up by level number, because a campaign lists levels in the order played and
            // may lack some.
            auto a = std::find_if(campaign.levels.begin(), campaign.levels.end(),
                                  [level](const LevelAttempts& x) { return x.level == level; });
            // Cells read "3★" for a first-try win, "2★ (3)" for a win on the third try and "- (4)"
            // for four losses. A plain "-" is a level never reached or lost once.
            std::string cell = a == campaign.levels.end() || !a->stars ? "-" : fmt::format("{}★", *a->stars);
            if (a != campaign.levels.end() && a->tries > 1) cell += fmt::format(" ({})", a->tries);
            out += " " + cell + " |";
        }
        out += "\n";
    }
    return out;
}

}  // namespace

std::string Markdown(const std::vector<ProfileReport>& profiles) {
    std::string out =
        "# Balance of the campaign\n\n"
        "Each built-in player played the whole campaign from a fresh save once per seed, buying in the shop "
        "between battles as it goes: the expert (`--autoplay`) drops along the edge of the block circle, fires "
        "the skill at once at the densest enemy group and fills the deck with its strongest units; the novice "
        "(`--autoplay=novice`) drops in bursts wherever its finger comes down, uses the skill late at the nearest "
        "enemy, buys the offer and the cheapest upgrade and keeps the deck it was given. Per level: the campaigns "
        "that won it, the stars of the win, the attempts it took, the seconds of the winning fight, the units "
        "dropped in it, the money once its reward was paid (min / median / max) and, after a win, on how many "
        "seeds the shop of the next start screen had something the money paid for. Made by "
        "`scripts/balance.sh`.\n";
    for (const ProfileReport& profile : profiles) {
        const CampaignReport& r = profile.report;
        const int seeds = static_cast<int>(r.campaigns.size());
        // The seed range is built only when there are campaigns, since front and back of an empty
        // vector are undefined. It names the first and last in the order given.
        out += fmt::format("\n## The {} (`{}`), {} seeds{}\n\n", profile.profile, Invocation(profile.profile), seeds,
                           seeds ? fmt::format(", {} to {}", r.campaigns.front().name, r.campaigns.back().name) : "");
        out += fmt::format("![Stars, tries and fight time per level of the {}]({})\n\n", profile.profile,
                           profile.chartFile);
        out += Goals(profile);
        out += LevelTable(r);
        out += SeedTable(r);
    }
    return out;
}

// Values are separated by spaces and must keep the order of the header line. The tries here count
// attempts made, won or not, so they stay finite where the report's table says "never".
std::string ChartData(const CampaignReport& report) {
    std::string out =
        "# level stars_min stars_median stars_max tries_median tries_max seconds_min seconds_median seconds_max "
        "money_median\n";
    for (const LevelSummary& l : report.levels) {
        out += fmt::format("{} {} {} {} {} {} {} {} {} {}\n", l.level, Number(l.stars.min), Number(l.stars.median),
                           Number(l.stars.max), Number(l.tries.median), Number(l.tries.max), Number(l.seconds.min),
                           Number(l.seconds.median), Number(l.seconds.max), Number(l.money.median));
    }
    return out;
}

}  // namespace Tools
