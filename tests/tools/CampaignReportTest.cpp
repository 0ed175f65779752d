/*
 * Checks the path from the game's result lines to the balance report. Line writes one attempt as
 * JSON, Read turns a run of such lines into one seed's campaign, and Summarise joins the campaigns
 * into spreads per level, on which the goals are judged. The tests then look at the goals, the
 * Markdown and the chart data. Shop notes come from a separate log and have to be read into a
 * campaign before it is summarised.
 */
#include "tools/balance_report/CampaignReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A result line as `--level-results` writes it, with the fields the report reads.
std::string Line(int level, const char* state, int stars, int attempt, double seconds, int units, int money) {
    std::ostringstream out;
    // Whole seconds print without a decimal point, 30 as 30 but 12.5 as 12.5, so the reader meets
    // both integer and fractional JSON numbers. The state goes in unescaped and must not hold
    // quotes or backslashes.
    out << R"({"level":)" << level << R"(,"scene":"Level)" << level << R"(","state":")" << state << R"(","stars":)"
        << stars << R"(,"try":)" << attempt << R"(,"levelTime":)" << seconds << R"(,"unitsSpawned":)" << units
        << R"(,"moneyAfter":)" << money << "}\n";
    return out.str();
}

// Reads lines that are expected to be good; any error text fails the test that called it. The name
// is the seed's label in the report, and levelCount tells which level's win ends the campaign.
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
    // Two losses and the win make three tries. The later win of level 2 on its first try, with
    // three stars, comes after level 3 was won and must not change this.
    EXPECT_EQ(campaign.levels[1].tries, 3);
    EXPECT_EQ(campaign.levels[1].stars, 1);
    // The time, units and money are those of the winning attempt alone: 40 s, not the 101 s of all
    // three attempts together.
    EXPECT_EQ(campaign.levels[1].fightSeconds, 40);
    EXPECT_EQ(campaign.levels[1].unitsSpawned, 22);
    EXPECT_EQ(campaign.levels[1].moneyAfter, 900);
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
    const auto& second = report.levels[1];
    EXPECT_EQ(second.wins, 3);
    EXPECT_EQ(second.threeStarWins, 2);
    EXPECT_EQ(second.stars.min, 2);
    // The stars are 3, 2 and 3, so the median is 3 although the lowest is 2. The seconds of the
    // wins, 20, 25 and 22, give 22, and the lost fight's 20 s is left out.
    EXPECT_EQ(second.stars.median, 3);
    EXPECT_EQ(second.tries.max, 2);
    EXPECT_EQ(second.seconds.median, 22);
    EXPECT_EQ(second.money.median, 800);
    EXPECT_TRUE(report.EveryLevelWonWithinTwoTries());
    // The argument is the first level that counts as late. From level 2 on the goal is met, since
    // seed 2 won level 2 with two stars and seed 3 won level 3 with one.
    EXPECT_FALSE(report.NoLateLevelAlwaysThreeStars(1));  // level 1: three stars on every seed
    EXPECT_TRUE(report.NoLateLevelAlwaysThreeStars(2));
    EXPECT_TRUE(report.MoneyGrows());  // medians 600, 800, 1200

    // A third attempt, a level never reached, and money that falls each break a goal.
    campaigns[0] = Read(Line(1, "Win", 3, 1, 10, 20, 600) + Line(2, "Lose", 0, 1, 20, 20, 300) +
                            Line(2, "Lose", 0, 2, 20, 20, 300) + Line(2, "Win", 1, 3, 20, 20, 300),
                        "1");
    const auto worse = Tools::Summarise(campaigns, 3);
    EXPECT_EQ(worse.levels[1].winsWithinTwo, 2);
    // Seed 1 now stops after level 2, so only the other two seeds count for level 3.
    EXPECT_EQ(worse.levels[2].seeds, 2);
    EXPECT_FALSE(worse.EveryLevelWonWithinTwoTries());
    // The money after level 2 is now 300, 1000 and 700, so the median drops from 800 to 700 but
    // stays above level 1's 600, and the goal still holds.
    EXPECT_EQ(worse.levels[1].money.median, 700);
    EXPECT_TRUE(worse.MoneyGrows());
    campaigns[2] =
        Read(Line(1, "Win", 3, 1, 14, 24, 600) + Line(2, "Win", 3, 1, 22, 18, 500) + Line(3, "Win", 1, 1, 35, 32, 1500),
             "3");
    EXPECT_FALSE(Tools::Summarise(campaigns, 3).MoneyGrows());  // level 2's median 500 < 600
}

TEST(CampaignReport, TheMarkdownHasTheGoalsTheLevelTableAndOneRowPerSeed) {
    const auto report = Tools::Summarise(
        {Read(Line(1, "Win", 3, 1, 10, 20, 600) + Line(2, "Lose", 0, 1, 9, 9, 650) + Line(2, "Win", 2, 2, 21, 25, 900),
              "4", 2)},
        2);
    // Both players get the same report, so the differences between their sections come from the
    // player's name and not from the numbers.
    const std::string text =
        Tools::Markdown({{"expert", report, "balance-expert.png"}, {"novice", report, "balance-novice.png"}});
    EXPECT_NE(text.find("## The expert (`--autoplay`), 1 seeds, 4 to 4"), std::string::npos);
    EXPECT_NE(text.find("![Stars, tries and fight time per level of the expert](balance-expert.png)"),
              std::string::npos);
    EXPECT_NE(text.find("within two tries, on every seed: met"), std::string::npos);
    // With a single seed the minimum, median and maximum are equal, so each spread repeats one
    // number. The fight time is the win's 21 s, without the lost fight's 9 s.
    EXPECT_NE(
        text.find(
            "| 2 | 1/1 | 0 | 2 / 2 / 2 | 2 / 2 / 2 | 2 | 21 / 21 / 21 | no | 25 / 25 / 25 | 900 / 900 / 900 | - |"),
        std::string::npos);
    // The row starts with the seed. The tries stand in brackets after the stars for level 2, which
    // took two, and are left out for level 1, won at once.
    EXPECT_NE(text.find("| 4 | 3★ | 2★ (2) |"), std::string::npos);
    // The novice is judged on its median tries and on the economy, after the expert.
    const auto novice = text.find("## The novice (`--autoplay=novice`)");
    ASSERT_NE(novice, std::string::npos);
    EXPECT_GT(text.find("within three tries (median over the seeds): met", novice), novice);
    EXPECT_GT(text.find("Money grows from level to level (median after the reward): met", novice), novice);
    EXPECT_GT(text.find("After every win the shop has something the money pays for", novice), novice);
    // The search starts at the novice's heading because the expert's section above it does contain
    // this phrase.
    EXPECT_EQ(text.find("within two tries", novice), std::string::npos);
    // The text is compared whole, so the column order and the final newline count too. Tries have
    // a median and a maximum but no minimum.
    EXPECT_EQ(Tools::ChartData(report),
              "# level stars_min stars_median stars_max tries_median tries_max seconds_min seconds_median seconds_max "
              "money_median\n1 3 3 3 1 1 10 10 10 600\n2 2 2 2 2 2 21 21 21 900\n");
}

TEST(CampaignReport, ALineThatIsNotALevelResultIsAnErrorWithItsLineNumber) {
    // One line is not JSON, one lacks most of the fields, and one has them all but gives the level
    // as a string.
    for (const std::string& bad :
         {std::string("not json"), std::string(R"({"level":1,"state":"Win"})"),
          std::string(
              R"({"level":"1","state":"Win","stars":3,"try":1,"levelTime":1,"unitsSpawned":1,"moneyAfter":1})")}) {
        std::istringstream in(Line(1, "Win", 3, 1, 10, 20, 600) + bad + "\n");
        std::string error;
        Tools::ReadCampaign(in, "seed-2", 3, error);
        EXPECT_EQ(error, "seed-2:2: not a level result line") << bad;
    }
}

TEST(CampaignReport, ThePlayersShopNotesTellWhetherTheMoneyPaidForSomethingAfterEachWin) {
    auto campaign = Read(Line(1, "Win", 3, 1, 10, 20, 600) + Line(2, "Lose", 0, 1, 20, 20, 100) +
                             Line(2, "Win", 2, 2, 25, 24, 140) + Line(3, "Win", 3, 1, 30, 30, 900),
                         "5", 4);
    std::istringstream log(
        "[info] Level 1 Started!\n"
        "[info] autoplay shop: level=2 money=600 cheapest=150\n"
        "[info] autoplay shop: level=3 money=140 cheapest=150\n"
        "[info] autoplay shop: level=3 money=900 cheapest=150\n"  // a later visit, after buying: not the one
        "[info] autoplay shop: level=4 money=900 cheapest=none\n"
        "[info] autoplay shop: level=oops\n");
    // A note names the level about to be played, so it tells about the win of the level before:
    // level=2 with 600 against 150 belongs to level 1. The first note for a level is the one kept,
    // and the line whose level is not a number changes nothing.
    Tools::ReadShopNotes(log, campaign);
    ASSERT_EQ(campaign.levels.size(), 3u);
    EXPECT_EQ(campaign.levels[0].shopAffordableAfter, true);
    EXPECT_EQ(campaign.levels[1].shopAffordableAfter, false) << "140 does not pay for 150";
    EXPECT_EQ(campaign.levels[2].shopAffordableAfter, false) << "nothing left to buy";

    const auto report = Tools::Summarise({campaign}, 4);
    EXPECT_EQ(report.levels[0].shopAffordable, 1);
    EXPECT_EQ(report.levels[1].shopNotes, 1);
    EXPECT_FALSE(report.ShopAlwaysAffordableAfterAWin());
    EXPECT_FALSE(report.EveryLevelWonWithinMedianTries(3)) << "level 4 was never won";
}

// The expert's curve: three stars always early, rarer late; fights that grow longer.
TEST(CampaignReport, TheCurveGoalsOverTenSeeds) {
    const auto campaigns = [](int lateThreeStarSeeds, double lateSeconds, double firstSeconds) {
        std::vector<Tools::Campaign> all;
        for (int seed = 1; seed <= 10; ++seed) {
            std::string lines;
            for (int level = 1; level <= 12; ++level) {
                // Seeds above the given number win levels 10 to 12 with two stars: for 7, seeds 8
                // to 10 do, which leaves 7 of 10 three-star wins at each of those levels.
                const int stars = level >= 10 && seed > lateThreeStarSeeds ? 2 : 3;
                // Level 1 has its own time, levels 2 and 3 take 25 s, levels 4 to 9 take 50 s, and
                // the last three take the late time.
                const double seconds = level == 1 ? firstSeconds : level <= 3 ? 25 : level >= 10 ? lateSeconds : 50;
                lines += Line(level, "Win", stars, 1, seconds, 20, 500 + 100 * level);
            }
            all.push_back(Read(lines, std::to_string(seed), 12));
        }
        return Tools::Summarise(all, 12);
    };
    // The curve that meets every goal checked here; each later call changes one number of it, so a
    // failed goal can be traced to that number.
    const auto good = campaigns(7, 90, 25);
    EXPECT_TRUE(good.ThreeStarShareFalls());
    EXPECT_TRUE(good.FightTimeRises());
    EXPECT_TRUE(good.NoLevelAlwaysWonUnder20Seconds());
    EXPECT_TRUE(good.EveryLevelWonWithinMedianTries(1));
    EXPECT_FALSE(campaigns(8, 90, 25).ThreeStarShareFalls()) << "8 of 10 three-star wins at levels 10-12";
    EXPECT_FALSE(campaigns(7, 130, 25).FightTimeRises()) << "the last levels past 120 s";
    EXPECT_FALSE(campaigns(7, 90, 15).NoLevelAlwaysWonUnder20Seconds()) << "level 1 under 20 s on every seed";
}
