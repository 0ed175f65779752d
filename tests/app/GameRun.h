#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace AppTesting {

struct GameRun {
    int status = -1;
    std::string lastLine;
};

// A data folder of its own for one test; gone afterwards.
inline std::filesystem::path FreshDataFolder(const std::string& name) {
    const auto data = std::filesystem::temp_directory_path() / ("siegedrop-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    return data;
}

// Runs the built game headless with the given options on the data folder.
inline GameRun RunGameIn(const std::filesystem::path& data, const std::string& options) {
    const std::string command = std::string(SIEGEDROP_BINARY_DIR) + "/siegedrop --headless --data-dir '" +
                                data.string() + "' " + options + " 2>/dev/null";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        std::string line(buffer.data());
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (!line.empty()) run.lastLine = line;
    }
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Runs the built game with the given options in a fresh data folder.
inline GameRun RunGame(const std::string& options) {
    const auto data = FreshDataFolder("e2e");
    GameRun run = RunGameIn(data, options);
    std::filesystem::remove_all(data);
    return run;
}

}  // namespace AppTesting
