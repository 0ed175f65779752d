/*
 * Checks a service that records app activations and events, buffers them, and writes them as JSON
 * lines with a time stamp. Initialize has to come first: it creates the file and runs the callback
 * before it returns. After that Flush and Send write out what is buffered, and the destructor
 * writes what is left. If the file cannot be set up, the callback still runs but later records are
 * dropped.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/platform/AppEventsService.h"
#include "engine/platform/Log.h"

using Engine::AppEventsService;
using Engine::Log;

namespace {

// Each line is parsed by itself, and a line that is not complete JSON throws and so fails the
// test.
std::vector<nlohmann::json> ReadRecords(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::istringstream lines(TempFolder::Read(file));
    for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::json::parse(line));
    return records;
}

}  // namespace

TEST(AppEventsService, InitializeCompletesAtOnceAndCreatesTheFile) {
    TempFolder temp;
    AppEventsService service(temp.Path() / "data");
    EXPECT_FALSE(service.IsInitialized());
    int calls = 0;
    bool initializedInCallback = false;
    // The callback reads the state from inside the call, so the service must mark itself
    // initialised before it calls back. The folder does not exist beforehand and has to be created
    // too.
    service.Initialize([&] {
        ++calls;
        initializedInCallback = service.IsInitialized();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(initializedInCallback);
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "app_events.jsonl"));
}

TEST(AppEventsService, RecordsAreWrittenOnFlushInOrder) {
    TempFolder temp;
    AppEventsService service(temp.Path());
    service.Initialize({});
    service.ActivateApp();
    service.LogEvent("Level 5 Completed!");
    EXPECT_EQ(service.BufferedCount(), 2u);
    // The file exists since Initialize but stays empty until something is flushed.
    EXPECT_TRUE(ReadRecords(service.File()).empty());

    ASSERT_TRUE(service.Flush());
    service.LogEvent("Level 6 Started!");
    // Send writes the buffer out just as Flush does, adding its record after the earlier two.
    ASSERT_TRUE(service.Send());

    auto records = ReadRecords(service.File());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["type"], "activate");
    EXPECT_EQ(records[1]["type"], "event");
    EXPECT_EQ(records[1]["event"], "Level 5 Completed!");
    EXPECT_EQ(records[2]["event"], "Level 6 Started!");
    // The time must have three fractional digits and end in Z. regex_match has to match the whole
    // string, so extra text before or after it fails.
    const std::regex isoUtc(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (const auto& record : records)
        EXPECT_TRUE(std::regex_match(record["time"].get<std::string>(), isoUtc)) << record.dump();
    EXPECT_EQ(service.BufferedCount(), 0u);
}

// Nothing is flushed by hand; the inner block ends the service, and its destructor must have
// written the record before the file is read.
TEST(AppEventsService, BufferedRecordsAreWrittenWhenTheServiceEnds) {
    TempFolder temp;
    {
        AppEventsService service(temp.Path());
        service.Initialize({});
        service.LogEvent("Level 1 Failed!");
    }
    auto records = ReadRecords(temp.Path() / "app_events.jsonl");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["event"], "Level 1 Failed!");
}

TEST(AppEventsService, UnwritableFolderLeavesItUninitialisedAndStillCallsBack) {
    TempFolder temp;
    // The path leads through a regular file, so no folder can be created there.
    AppEventsService service(temp.RegularFile() / "data");
    Log::Capture log;
    int calls = 0;
    service.Initialize([&] { ++calls; });
    // The callback signals that initialising has ended, not that it succeeded; IsInitialized tells
    // the two apart.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_TRUE(log.Contains("[warning] app events: cannot start"));

    service.ActivateApp();
    service.LogEvent("Level 1 Started!");
    EXPECT_EQ(service.BufferedCount(), 0u) << "an uninitialised service keeps nothing";
}
