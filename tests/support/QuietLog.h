#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/platform/Log.h"

namespace Testing {

// Keeps the game's log out of the output of a test that passes: each test's lines are held
// and printed, before its result, only when it fails. SIEGEDROP_TEST_LOG=all prints every line
// as it is written instead.
class QuietLog : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        Engine::Log::SetEcho(false);
        held_ = std::make_unique<Engine::Log::Capture>();
    }

    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (!held_) return;
        const auto lines = held_->Lines();
        held_.reset();
        Engine::Log::SetEcho(true);
        if (!test.result()->Failed() || lines.empty()) return;
        std::fprintf(stderr, "[ LOG      ] %s.%s wrote %zu lines:\n", test.test_suite_name(), test.name(),
                     lines.size());
        for (const auto& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }

private:
    std::unique_ptr<Engine::Log::Capture> held_;
};

}  // namespace Testing
