#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/app/GameRun.h"

namespace {

namespace fs = std::filesystem;

// Starts the game headless with its standard error in `errors`; the child's process id.
pid_t StartGame(const fs::path& data, const fs::path& errors, const std::vector<std::string>& options) {
    const std::string program = std::string(SIEGEDROP_BINARY_DIR) + "/siegedrop";
    std::vector<std::string> args = {program, "--headless", "--data-dir", data.string()};
    args.insert(args.end(), options.begin(), options.end());
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(err, 2);
    ::dup2(null, 1);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A phone may end the game at any moment without warning. The built-in player buys upgrade
// levels through the shop's screens; the game is killed the moment the first one after the
// second level (whose tutorial is never saved half done) is logged, and a new start on the
// same data folder still has it.
TEST(KilledAfterPurchase, AnUpgradeBoughtThroughTheShopSurvivesAKillRightAfterIt) {
    const Testing::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    const fs::path errors = folder.Path() / "errors.log";
    const pid_t game = StartGame(data, errors, {"--autoplay", "--seed", "3", "--levels", "6"});
    ASSERT_GT(game, 0);
    bool bought = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!bought && std::chrono::steady_clock::now() < deadline) {
        const std::string log = Read(errors);
        const auto secondLevelDone = log.find("Level 2 Completed!");
        bought = secondLevelDone != std::string::npos && log.find("Upgraded!!", secondLevelDone) != std::string::npos;
        if (!bought) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(bought) << "the built-in player bought no upgrade level: " << Read(errors);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself before it was killed";

    const AppTesting::GameRun restarted = AppTesting::RunGameIn(data, "--frames 2 --result-json");
    ASSERT_EQ(restarted.status, 0);
    const auto result = nlohmann::json::parse(restarted.lastLine);
    EXPECT_GE(result["upgradeLevels"].get<int>(), 1) << "the upgrade bought before the kill is kept";
    EXPECT_GE(result["level"].get<int>(), 3);
}

}  // namespace
