/*
 * Checks a service that buffers named events and appends them to a file as one JSON object per
 * line. ReportEvent only fills the buffer; SendBufferedEvents writes it out, and so does the end
 * of the service's life. A failed send keeps the buffer, so the same events can be sent later.
 * Each test works in a TempFolder of its own and reads the file back as lines.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Log.h"

using Engine::AnalyticsService;
using Engine::Log;

namespace {

// std::getline drops the line ends, so a newline after the last record does not add an empty
// entry.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::istringstream text(TempFolder::Read(file));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// The order of the entries matters, because the written line is compared as text. Integers come
// out as bare JSON numbers and strings in quotes.
const AnalyticsService::Params LevelFinish{
    {"level_number", std::int64_t{4}}, {"level_name", "Level5"},       {"level_count", std::int64_t{5}},
    {"level_random", std::int64_t{0}}, {"level_type", "normal"},       {"result", "win"},
    {"time", std::int64_t{42}},        {"progress", std::int64_t{38}},
};

}  // namespace

TEST(AnalyticsService, EventsAreWrittenOnlyOnSendWithTheirKeysInOrder) {
    TempFolder temp;
    AnalyticsService analytics(temp.Path());
    analytics.ReportEvent("level_start", {{"level_number", std::int64_t{0}}, {"level_name", "Level1"}});
    analytics.ReportEvent("level_finish", LevelFinish);
    EXPECT_FALSE(std::filesystem::exists(analytics.File()));
    EXPECT_EQ(analytics.BufferedCount(), 2u);

    ASSERT_TRUE(analytics.SendBufferedEvents());
    // The second send has to append its record after the two already in the file.
    analytics.ReportEvent("empty", {});
    ASSERT_TRUE(analytics.SendBufferedEvents());
    EXPECT_TRUE(analytics.SendBufferedEvents()) << "nothing left to send is not a failure";

    // The two middle literals have no comma between them and join into one string, so three lines
    // are expected, not four.
    std::vector<std::string> expected{
        R"({"event":"level_start","params":{"level_number":0,"level_name":"Level1"}})",
        R"({"event":"level_finish","params":{"level_number":4,"level_name":"Level5","level_count":5,)"
        R"("level_random":0,"level_type":"normal","result":"win","time":42,"progress":38}})",
        R"({"event":"empty","params":{}})",
    };
    EXPECT_EQ(ReadLines(temp.Path() / "analytics.jsonl"), expected);
}

// The key b comes first and last: it keeps its first position but takes the value 2.
TEST(AnalyticsService, RepeatedKeyKeepsItsPlaceAndTakesTheLastValue) {
    TempFolder temp;
    AnalyticsService analytics(temp.Path());
    analytics.ReportEvent("e", {{"b", std::int64_t{1}}, {"a", "x"}, {"b", std::int64_t{2}}});
    ASSERT_TRUE(analytics.SendBufferedEvents());
    EXPECT_EQ(ReadLines(analytics.File()), std::vector<std::string>{R"({"event":"e","params":{"b":2,"a":"x"}})"});
}

TEST(AnalyticsService, FailedSendKeepsTheEventsForLater) {
    TempFolder temp;
    // A regular file stands where the data folder should be, so the service cannot create its file
    // there.
    auto blocker = temp.RegularFile("data");
    AnalyticsService analytics(blocker);
    analytics.ReportEvent("level_start", {{"level_number", std::int64_t{1}}});
    {
        Log::Capture log;
        EXPECT_FALSE(analytics.SendBufferedEvents());
        EXPECT_TRUE(log.Contains("[error] analytics:"));
    }
    EXPECT_EQ(analytics.BufferedCount(), 1u);

    // With the obstacle gone, the same service creates the folder itself and writes the event it
    // had kept.
    std::filesystem::remove(blocker);
    ASSERT_TRUE(analytics.SendBufferedEvents());
    EXPECT_EQ(ReadLines(blocker / "analytics.jsonl").size(), 1u);
}

TEST(AnalyticsService, TextThatIsNotUtf8IsWrittenNotThrown) {
    TempFolder temp;
    AnalyticsService analytics(temp.Path());
    // 0xff never occurs in UTF-8, and 0xc3 opens a two-byte sequence that the letter v does not
    // complete.
    analytics.ReportEvent("bad\xff", {{"level_name", "Le\xc3vel"}});
    ASSERT_TRUE(analytics.SendBufferedEvents());
    auto lines = ReadLines(analytics.File());
    ASSERT_EQ(lines.size(), 1u);
    auto record = nlohmann::json::parse(lines[0]);
    // The bad byte is replaced by U+FFFD, which is EF BF BD in UTF-8. Parsing the line above would
    // have thrown if raw invalid bytes had been written.
    EXPECT_EQ(record["event"], "bad\xEF\xBF\xBD");
}

// The service is a temporary, so it is destroyed at the end of its statement, before the file is
// read.
TEST(AnalyticsService, UnsentEventsAreWrittenWhenTheServiceEnds) {
    TempFolder temp;
    { AnalyticsService(temp.Path()).ReportEvent("level_start", {}); }
    EXPECT_EQ(ReadLines(temp.Path() / "analytics.jsonl").size(), 1u);
}
