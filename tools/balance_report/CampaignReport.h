#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

// What one seed's campaign did on one level: every attempt until the first win.
struct LevelAttempts {
    int level = 0;
    int tries = 0;              // attempts, the win included
    std::optional<int> stars;   // of the win; empty when the level was never won
    double fightSeconds = 0.0;  // of the winning attempt (or the last one)
    int unitsSpawned = 0;       // in the winning attempt (or the last one)
    int moneyAfter = 0;         // once the level's screen was left
    // Whether the money paid for something in the shop on the next level's start screen,
    // after the win; empty when the player did not say (the last level, an old run).
    std::optional<bool> shopAffordableAfter;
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
    int seeds = 0;          // campaigns that reached the level
    int wins = 0;           // of those, the ones that won it
    int winsWithinTwo = 0;  // won with at least one star in one or two attempts
    int threeStarWins = 0;
    int winsUnder20Seconds = 0;
    double medianTriesToWin = 0;  // over every campaign; one never won counts as endless
    int shopNotes = 0;            // wins after which the shop was looked at
    int shopAffordable = 0;       // of those, the ones with something the money paid for
    Spread stars, tries, seconds, units, money;
};

struct CampaignReport {
    int levelCount = 0;
    std::vector<Campaign> campaigns;
    std::vector<LevelSummary> levels;

    // The goals the campaign is judged on.
    bool EveryLevelWonWithinTwoTries() const;
    // The median attempts of every level, over the seeds, at most `tries`; every seed won it.
    bool EveryLevelWonWithinMedianTries(int tries) const;
    bool NoLateLevelAlwaysThreeStars(int fromLevel = 4) const;
    // Three stars on every seed at levels 1-3, on at most 7 of 10 at levels 10-12 and at
    // most 5 of 10 at levels 19-24 (the levels the campaign has).
    bool ThreeStarShareFalls() const;
    // Median fight under 30 s at level 3, 60-120 s on the last three levels.
    bool FightTimeRises() const;
    // No level won on every seed in under 20 s.
    bool NoLevelAlwaysWonUnder20Seconds() const;
    bool MoneyGrows() const;
    // After every win the player was seen at the shop with something the money paid for.
    bool ShopAlwaysAffordableAfterAWin() const;
};

// Reads one campaign from the per-level result lines of a run ("level", "state", "stars",
// "try", "levelTime", "unitsSpawned", "moneyAfter"). A line that is not such a record is an
// error, with its line number.
Campaign ReadCampaign(std::istream& lines, const std::string& name, int levelCount, std::string& error);

// Adds what the built-in player saw of the shop to the campaign, from the lines of its log
// ("autoplay shop: level=L money=M cheapest=C", C a price or "none"): the start screen of
// level L follows the win of level L - 1. Other lines are passed over.
void ReadShopNotes(std::istream& log, Campaign& campaign);

CampaignReport Summarise(std::vector<Campaign> campaigns, int levelCount);

// One built-in player's campaigns.
struct ProfileReport {
    std::string profile;  // "expert" or "novice"
    CampaignReport report;
    std::string chartFile;  // the picture of its chart, beside the report
};

// The report as Markdown: per profile its goals, its chart, a table per level and a table
// per seed.
std::string Markdown(const std::vector<ProfileReport>& profiles);
// Columns for a profile's chart: level, stars min/median/max, tries median/max, fight
// seconds min/median/max, median money.
std::string ChartData(const CampaignReport& report);

}  // namespace Tools
