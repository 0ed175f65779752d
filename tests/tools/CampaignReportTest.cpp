/*
 * Feeds hand-written result lines through ReadCampaign, Summarise, Markdown and ChartData and
 * checks what comes out at each stage. Line builds one JSON record and Read turns a run of them
 * into a campaign, so a test reads as the story of one seed. The expected medians and verdicts
 * follow from the numbers in those lines, so changing a line means working them out again.
 */
#include "tools/balance_report/CampaignReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A result line as `--level-results` writes it, with the fields the report reads.
std::string Line(int level, const char* state, int stars, int attempt, double seconds, int units, int money) {
    std::ostringstream out;
    // The raw string pieces join into one JSON object. The closing newline lets calls be chained
    // with + into a whole results file.
    out << R"({"level":)" << level << R"(,"scene":"Level)" << level << R"(","state":")" << state
        << R"(","stars":)" << stars << R"(,"try":)" << attempt << R"(,"levelTime":)" << seconds
        << R"(,"unitsSpawned":)" << units << R"(,"moneyAfter":)" << money << "}\n";
    return out.str();
}

// For well-formed input only: an error text fails the calling test. The malformed lines are given
// to ReadCampaign directly.
Tools::Campaign Read(const std::string& lines, const std::string& name, int levelCount = 3) {
    std::istringstream in(lines);
    std::string error;
    Tools::Campaign campaign = Tools::ReadCampaign(in, name, levelCount, error);
    EXPECT_EQ(error, "");
    return campaign;
}

}  // namespace

TEST(CampaignReport, ACampaignCountsAttemptsUntilEachWinAndStopsAtTheLastLevelsWin) {
    const auto campaign = Read(Line(1, "Win", 3, 1, 12.5, 20, 600) + Line(2, "Lose", 0, 1, 30, 14, 200) +
                                   Line(2, "Lose", 0, 2, 31, 15, 260) + Line(2, "Win", 1, 3, 40, 22, 900) +
                                   Line(3, "Win", 2, 1, 50, 30, 1300) +
                                   Line(2, "Win", 3, 1, 10, 5, 1400),  // the looped order: not the campaign
                               "7");
    ASSERT_EQ(campaign.levels.size(), 3u);
    // Two losses and the win make three tries. The other fields are those of the winning attempt,
    // because each new attempt overwrites the one before.
    EXPECT_EQ(campaign.levels[1].tries, 3);
    EXPECT_EQ(campaign.levels[1].stars, 1);
    EXPECT_EQ(campaign.levels[1].fightSeconds, 40);
    EXPECT_EQ(campaign.levels[1].unitsSpawned, 22);
    EXPECT_EQ(campaign.levels[1].moneyAfter, 900);
    // The last input line, a level 2 win with three stars, comes after the win of level 3 and
    // leaves no trace: level 2 keeps its one star above.
    EXPECT_EQ(campaign.levels[2].stars, 2);
}

TEST(CampaignReport, LevelSpreadsAndTheGoalsOverSeveralSeeds) {
    std::vector<Tools::Campaign> campaigns{
        Read(Line(1, "Win", 3, 1, 10, 20, 600) + Line(2, "Win", 3, 1, 20, 20, 800) + Line(3, "Win", 3, 1, 30, 30, 900),
             "1"),
        Read(Line(1, "Win", 3, 1, 12, 22, 600) + Line(2, "Lose", 0, 1, 20, 20, 300) +
                 Line(2, "Win", 2, 2, 25, 24, 1000) + Line(3, "Win", 3, 1, 40, 30, 1200),
             "2"),
        Read(Line(1, "Win", 3, 1, 14, 24, 600) + Line(2, "Win", 3, 1, 22, 18, 700) + Line(3, "Win", 1, 1, 35, 32, 1500),
             "3")};
    const auto report = Tools::Summarise(campaigns, 3);
    ASSERT_EQ(report.levels.size(), 3u);
    // Level 2 over the three seeds has stars 3, 2, 3, tries 1, 2, 1, seconds 20, 25, 22 and money
    // 800, 1000, 700. The lost attempt of seed 2 adds to its tries but not to the other spreads.
    const auto& second = report.levels[1];
    EXPECT_EQ(second.wins, 3);
    EXPECT_EQ(second.threeStarWins, 2);
    EXPECT_EQ(second.stars.min, 2);
    EXPECT_EQ(second.stars.median, 3);
    EXPECT_EQ(second.tries.max, 2);
    EXPECT_EQ(second.seconds.median, 22);
    EXPECT_EQ(second.money.median, 800);
    EXPECT_TRUE(report.EveryLevelWonWithinTwoTries());
    EXPECT_FALSE(report.NoLateLevelAlwaysThreeStars(1));  // level 1: three stars on every seed
    EXPECT_TRUE(report.NoLateLevelAlwaysThreeStars(2));
    EXPECT_TRUE(report.MoneyGrows());  // medians 600, 800, 1200

    // A third attempt, a level never reached, and money that falls each break a goal.
    campaigns[0] = Read(Line(1, "Win", 3, 1, 10, 20, 600) + Line(2, "Lose", 0, 1, 20, 20, 300) +
                            Line(2, "Lose", 0, 2, 20, 20, 300) + Line(2, "Win", 1, 3, 20, 20, 300),
                        "1");
    const auto worse = Tools::Summarise(campaigns, 3);
    // Seed 1 now needs three tries, so two of the three wins count, and it never gets to level 3,
    // which leaves two seeds there.
    EXPECT_EQ(worse.levels[1].winsWithinTwo, 2);
    EXPECT_EQ(worse.levels[2].seeds, 2);
    EXPECT_FALSE(worse.EveryLevelWonWithinTwoTries());
    EXPECT_EQ(worse.levels[1].money.median, 700);
    // Level 3 has only 1200 and 1500 left, so its median is 1350, and 600, 700, 1350 still rises.
    // A campaign that ends early does not break this goal by itself.
    EXPECT_TRUE(worse.MoneyGrows());
    campaigns[2] = Read(Line(1, "Win", 3, 1, 14, 24, 600) + Line(2, "Win", 3, 1, 22, 18, 500) +
                            Line(3, "Win", 1, 1, 35, 32, 1500),
                        "3");
    EXPECT_FALSE(Tools::Summarise(campaigns, 3).MoneyGrows());  // level 2's median 500 < 600
}

TEST(CampaignReport, TheMarkdownHasTheGoalsTheLevelTableAndOneRowPerSeed) {
    const auto report = Tools::Summarise(
        {Read(Line(1, "Win", 3, 1, 10, 20, 600) + Line(2, "Lose", 0, 1, 9, 9, 650) + Line(2, "Win", 2, 2, 21, 25, 900),
              "4", 2)},
        2);
    const std::string text = Tools::Markdown(report, "balance.png");
    EXPECT_NE(text.find("![Stars and money per level](balance.png)"), std::string::npos);
    EXPECT_NE(text.find("within two tries, on every seed: met"), std::string::npos);
    // With a single seed the minimum, median and maximum agree. The 21 s, 25 units and 900 money
    // come from the win, not from the lost attempt before it.
    EXPECT_NE(text.find("| 2 | 1/1 | 0 | 2 / 2 / 2 | 2 / 2 / 2 | 21 / 21 / 21 | 25 / 25 / 25 | 900 / 900 / 900 |"),
              std::string::npos);
    EXPECT_NE(text.find("| 4 | 3★ | 2★ (2) |"), std::string::npos);
    EXPECT_EQ(Tools::ChartData(report), "# level stars_min stars_median stars_max money_median\n1 3 3 3 600\n2 2 2 2 900\n");
}

TEST(CampaignReport, ALineThatIsNotALevelResultIsAnErrorWithItsLineNumber) {
    for (const std::string& bad : {std::string("not json"), std::string(R"({"level":1,"state":"Win"})"),
                                  std::string(R"({"level":"1","state":"Win","stars":3,"try":1,"levelTime":1,"unitsSpawned":1,"moneyAfter":1})")}) {
        std::istringstream in(Line(1, "Win", 3, 1, 10, 20, 600) + bad + "\n");
        std::string error;
        Tools::ReadCampaign(in, "seed-2", 3, error);
        EXPECT_EQ(error, "seed-2:2: not a level result line") << bad;
    }
}
