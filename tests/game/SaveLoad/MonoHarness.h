#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/io/SaveGraphSamples.h"

namespace SaveLoadTesting {

struct CommandResult {
    int status = -1;
    std::string output;
};

inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, count);
    result.status = pclose(pipe);
    return result;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The C# program with the game's save classes (tests/fixtures/nrbf/SaveInterop.cs), built once
// per test run with mcs under two library names: SiegedropSave and OtherBuild. Its "read"
// prints what BinaryFormatter loaded from a file; "write" writes a sample graph.
class MonoHarness {
public:
    static MonoHarness& Get() {
        static MonoHarness harness;
        return harness;
    }

    // Empty when the harness is ready; else why it is not (to skip or fail with).
    const std::string& SkipReason() const { return skipReason_; }
    const std::string& BuildError() const { return buildError_; }

    CommandResult Run(const char* assembly, const std::string& arguments) const {
        return RunCommand("mono " + Quoted(dir_ / (std::string(assembly) + ".exe")) + " " + arguments);
    }

    ~MonoHarness() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

private:
    MonoHarness() {
        if (!OnPath("mcs") || !OnPath("mono")) {
            skipReason_ = "mcs or mono is not installed; the BinaryFormatter checks need both";
            return;
        }
        dir_ = std::filesystem::temp_directory_path() / ("siegedrop-save-mono-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        const auto source = SaveGraphSamples::fixture("SaveInterop.cs");
        for (const char* name : {"SiegedropSave", "OtherBuild"}) {
            const auto program = dir_ / (std::string(name) + ".exe");
            const CommandResult built = RunCommand("mcs -nowarn:67 -out:" + Quoted(program) + " " + Quoted(source));
            if (built.status != 0) buildError_ += built.output;
        }
    }

    static bool OnPath(const char* tool) {
        return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
    }

    std::filesystem::path dir_;
    std::string skipReason_;
    std::string buildError_;
};

}  // namespace SaveLoadTesting
