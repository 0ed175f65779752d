#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace AppTesting {

struct GameRun {
    int status = -1;
    std::string lastLine;  // of standard output
    std::string errors;    // standard error, when it was kept
};

// A data folder of its own for one test; gone afterwards.
inline std::filesystem::path FreshDataFolder(const std::string& name) {
    const auto data = std::filesystem::temp_directory_path() / ("siegedrop-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    return data;
}

// Runs the built game with exactly these options (a window, unless they say --headless). Its
// standard error is kept in `errors` when a file to hold it is given, and dropped otherwise.
inline GameRun RunProgram(const std::string& options, const std::filesystem::path& errorFile = {}) {
    const std::string errorsTo = errorFile.empty() ? "/dev/null" : "'" + errorFile.string() + "'";
    const std::string command = std::string(SIEGEDROP_BINARY_DIR) + "/siegedrop " + options + " 2>" + errorsTo;
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 8192> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        std::string line(buffer.data());
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (!line.empty()) run.lastLine = line;
    }
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (!errorFile.empty()) {
        std::ifstream in(errorFile);
        run.errors.assign(std::istreambuf_iterator<char>(in), {});
    }
    return run;
}

// The same, headless.
inline GameRun RunHeadless(const std::string& options, const std::filesystem::path& errorFile = {}) {
    return RunProgram("--headless " + options, errorFile);
}

// Runs the built game headless with the given options on the data folder.
inline GameRun RunGameIn(const std::filesystem::path& data, const std::string& options) {
    return RunHeadless("--data-dir '" + data.string() + "' " + options);
}

// Runs the built game with the given options in a fresh data folder.
inline GameRun RunGame(const std::string& options) {
    const auto data = FreshDataFolder("e2e");
    GameRun run = RunGameIn(data, options);
    std::filesystem::remove_all(data);
    return run;
}

}  // namespace AppTesting
