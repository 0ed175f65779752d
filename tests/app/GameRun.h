#pragma once

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace AppTesting {

struct GameRun {
    int status = -1;
    std::string lastLine;  // of standard output
    std::string errors;    // standard error, when it was kept
};

// Runs the built game with exactly these options (a window, unless they say --headless); its
// standard error is kept in `errors` when asked for, and dropped otherwise.
inline GameRun RunWindowed(const std::string& options, Testing::Errors errors = Testing::Errors::Dropped) {
    const Testing::ProgramRun run = Testing::RunProgram(Testing::BuiltProgram("siegedrop") + " " + options, errors);
    return {run.status, run.LastLine(), run.errors};
}

// The same, headless.
inline GameRun RunHeadless(const std::string& options, Testing::Errors errors = Testing::Errors::Dropped) {
    return RunWindowed("--headless " + options, errors);
}

// Runs the built game headless with the given options on the data folder.
inline GameRun RunGameIn(const std::filesystem::path& data, const std::string& options) {
    return RunHeadless("--data-dir " + Testing::Quoted(data) + " " + options);
}

// Runs the built game with the given options in a fresh data folder.
inline GameRun RunGame(const std::string& options) {
    const Testing::TempFolder data;
    return RunGameIn(data.Path(), options);
}

}  // namespace AppTesting
