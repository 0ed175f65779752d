#include "support/QuietLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "support/RunProgram.h"

namespace {

// Two tests that write to the log, one failing on purpose; they exist only in the program the
// test below starts (with SIEGEDROP_QUIET_LOG_SAMPLES set), never in a normal run.
class LogSample : public ::testing::Test {
public:
    explicit LogSample(bool fails) : fails_(fails) {}
    void TestBody() override {
        if (!fails_) {
            Engine::Log::Info("a line of a passing test");
            return;
        }
        Engine::Log::Warning("a line of a failing test");
        ADD_FAILURE() << "fails on purpose";
    }

private:
    bool fails_;
};

[[maybe_unused]] const bool samplesRegistered = [] {
    if (!std::getenv("SIEGEDROP_QUIET_LOG_SAMPLES")) return false;
    ::testing::RegisterTest("QuietLogSample", "Passes", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> LogSample* { return new LogSample(false); });
    ::testing::RegisterTest("QuietLogSample", "Fails", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> LogSample* { return new LogSample(true); });
    return true;
}();

TEST(QuietLog, APassingTestsLinesStayOutAndAFailingTestsLinesComeBeforeItsResult) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The samples alone, whole, in a program of their own: no shard, filter or report of this run.
    const std::string environment =
        "env -u SIEGEDROP_TEST_LOG -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_OUTPUT "
        "SIEGEDROP_QUIET_LOG_SAMPLES=1 ";
    const Testing::ProgramRun run = Testing::RunProgram(
        environment + Testing::Quoted(self) + " --gtest_filter='QuietLogSample.*'", Testing::Errors::IntoOutput);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.find("a line of a passing test"), std::string::npos) << run.output;
    const auto line = run.output.find("[warning] a line of a failing test");
    const auto result = run.output.find("[  FAILED  ] QuietLogSample.Fails");
    ASSERT_NE(line, std::string::npos) << run.output;
    EXPECT_LT(line, result) << run.output;
}

}  // namespace
