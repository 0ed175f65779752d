/*
 * Starts the test program: it sets driver defaults before any test runs, lets GoogleTest take its
 * own arguments, and holds back log lines unless the environment asks for all.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "support/QuietLog.h"

int main(int argc, char** argv) {
    // Tests never touch a real display or sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The final 0 keeps a value the environment already has.
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const char* log = std::getenv("SIEGEDROP_TEST_LOG");
    if (!log || std::strcmp(log, "all") != 0) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new Testing::QuietLog);
    }
    return RUN_ALL_TESTS();
}
