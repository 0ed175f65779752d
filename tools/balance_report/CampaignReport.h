#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

// What one seed's campaign did on one level: every attempt until the first win.
struct LevelAttempts {
    int level = 0;
    int tries = 0;                // attempts, the win included
    std::optional<int> stars;     // of the win; empty when the level was never won
    double fightSeconds = 0.0;    // of the winning attempt (or the last one)
    int unitsSpawned = 0;         // in the winning attempt (or the last one)
    int moneyAfter = 0;           // once the level's screen was left
};

// One seed's campaign: the levels in the order first played, up to the first win of the
// last level (what comes after it is the looped order, not the campaign).
struct Campaign {
    std::string name;  // the seed, or the file it came from
    std::vector<LevelAttempts> levels;
};

struct Spread {
    double min = 0, median = 0, max = 0;
};

struct LevelSummary {
    int level = 0;
    int seeds = 0;         // campaigns that reached the level
    int wins = 0;          // of those, the ones that won it
    int winsWithinTwo = 0;  // won with at least one star in one or two attempts
    int threeStarWins = 0;
    Spread stars, tries, seconds, units, money;
};

struct CampaignReport {
    int levelCount = 0;
    std::vector<Campaign> campaigns;
    std::vector<LevelSummary> levels;

    // The goals of the shipped campaign.
    bool EveryLevelWonWithinTwoTries() const;
    bool NoLateLevelAlwaysThreeStars(int fromLevel = 4) const;
    bool MoneyGrows() const;
};

// Reads one campaign from the per-level result lines of a run ("level", "state", "stars",
// "try", "levelTime", "unitsSpawned", "moneyAfter"). A line that is not such a record is an
// error, with its line number.
Campaign ReadCampaign(std::istream& lines, const std::string& name, int levelCount, std::string& error);

CampaignReport Summarise(std::vector<Campaign> campaigns, int levelCount);

// The report as Markdown: the goals, a table per level and a table per seed.
std::string Markdown(const CampaignReport& report, const std::string& chartFile);
// Columns for the chart: level, stars min/median/max, median money.
std::string ChartData(const CampaignReport& report);

}  // namespace Tools
