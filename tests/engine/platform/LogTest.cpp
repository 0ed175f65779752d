/*
 * Checks that a Log::Capture collects the formatted, level-tagged lines logged during its
 * lifetime, with echo on or off and from several threads at once.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/Log.h"

using Engine::Log;

TEST(Log, CaptureSeesLinesWithTheirLevelWhileAlive) {
    {
        Log::Capture early;
        Log::Info("before the second capture");
    }
    Log::Capture capture;
    // With no arguments the text is not treated as a format, so the braces stay as they are.
    Log::Info("plain {} text");
    Log::Warning("level {} of {}", 3, "ten");
    Log::Error("failed: {}", std::string("disk full"));

    std::vector<std::string> expected{"[info] plain {} text", "[warning] level 3 of ten", "[error] failed: disk full"};
    EXPECT_EQ(capture.Lines(), expected);
    EXPECT_TRUE(capture.Contains("3 of ten"));
    EXPECT_FALSE(capture.Contains("before the second capture"));
}

TEST(Log, CaptureStillCollectsWithEchoOff) {
    Log::SetEcho(false);
    Log::Capture capture;
    Log::Info("quiet line");
    // Echo is a static setting shared with the other tests, so it is switched back before the
    // checks.
    Log::SetEcho(true);
    EXPECT_TRUE(capture.Contains("quiet line"));
}

TEST(Log, LinesFromManyThreadsAllArriveWhole) {
    Log::SetEcho(false);
    Log::Capture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) Log::Info("thread {} line {}", t, i);
        });
    for (auto& thread : threads) thread.join();
    Log::SetEcho(true);

    // Read after the joins, so all 4 * 250 = 1000 lines are in.
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_TRUE(capture.Contains("thread 3 line 249"));
    for (const auto& line : lines) EXPECT_EQ(line.rfind("[info] thread ", 0), 0u) << line;
}
