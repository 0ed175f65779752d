#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "support/TempFolder.h"

namespace Testing {

// What a program run from a test left: its exit status and what it wrote.
struct ProgramRun {
    int status = -1;     // the exit status; -1 when it could not start or did not exit by itself
    std::string output;  // standard output (with standard error in it for Errors::IntoOutput)
    std::string errors;  // standard error, for Errors::Kept

    // The last line of the output that is not empty.
    std::string LastLine() const {
        std::string last;
        std::size_t start = 0;
        while (start < output.size()) {
            std::size_t end = output.find('\n', start);
            if (end == std::string::npos) end = output.size();
            if (end > start) last = output.substr(start, end - start);
            start = end + 1;
        }
        return last;
    }
};

// Where the standard error of a program run from a test goes.
enum class Errors { Dropped, Kept, IntoOutput };

// A path as one word of a shell command.
inline std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A program of the build folder (the game, "tools/check_levels", ...), quoted for the shell.
inline std::string BuiltProgram(const std::string& name) {
    return Quoted(std::filesystem::path(SIEGEDROP_BINARY_DIR) / name);
}

// Runs a shell command and waits for it.
inline ProgramRun RunProgram(const std::string& command, Errors errors = Errors::Dropped) {
    TempFolder scratch;
    const std::filesystem::path errorFile = scratch.Path() / "errors";
    std::string line = command;
    switch (errors) {
    case Errors::Dropped: line += " 2>/dev/null"; break;
    case Errors::Kept: line += " 2>" + Quoted(errorFile); break;
    case Errors::IntoOutput: line += " 2>&1"; break;
    }
    ProgramRun run;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, count);
    const int raw = ::pclose(pipe);
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (errors == Errors::Kept) run.errors = TempFolder::Read(errorFile);
    return run;
}

// Whether the shell finds the tool.
inline bool OnPath(const std::string& tool) {
    return RunProgram("command -v " + Quoted(tool)).status == 0;
}

}  // namespace Testing
