#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/io/SaveGraphSamples.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace SaveLoadTesting {

using CommandResult = Testing::ProgramRun;
using Testing::Quoted;

inline CommandResult RunCommand(const std::string& command) {
    return Testing::RunProgram(command, Testing::Errors::IntoOutput);
}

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

private:
    MonoHarness() {
        if (!Testing::OnPath("mcs") || !Testing::OnPath("mono")) {
            skipReason_ = "mcs or mono is not installed; the BinaryFormatter checks need both";
            return;
        }
        dir_ = folder_.Path();
        const auto source = SaveGraphSamples::fixture("SaveInterop.cs");
        for (const char* name : {"SiegedropSave", "OtherBuild"}) {
            const auto program = dir_ / (std::string(name) + ".exe");
            const CommandResult built = RunCommand("mcs -nowarn:67 -out:" + Quoted(program) + " " + Quoted(source));
            if (built.status != 0) buildError_ += built.output;
        }
    }

    Testing::TempFolder folder_;
    std::filesystem::path dir_;
    std::string skipReason_;
    std::string buildError_;
};

}  // namespace SaveLoadTesting
