#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace Testing {

// In CI (CI=true) a machine that lacks what a test needs (a GL context, the font, Mono) is a
// broken machine: the test fails there instead of passing as skipped.
inline bool MissingIsFailure() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace Testing

// Use as GTEST_SKIP(): `if (!window) SKIP_UNLESS_CI() << "no OpenGL context here: " << error;`
#define SKIP_UNLESS_CI()                                                                                              \
    return ::testing::internal::AssertHelper(::Testing::MissingIsFailure() ? ::testing::TestPartResult::kFatalFailure \
                                                                           : ::testing::TestPartResult::kSkip,        \
                                             __FILE__, __LINE__,                                                      \
                                             ::Testing::MissingIsFailure() ? "missing on a CI machine" : "Skipped") = \
               ::testing::Message()
