// The save file against the standard serializer itself: a small C# program with the game's
// save classes (tests/fixtures/nrbf/SaveInterop.cs), built with mcs and run with mono.
#include "SaveGraphSamples.h"

#include "engine/io/NrbfReader.h"
#include "engine/io/NrbfWriter.h"

#include <gtest/gtest.h>

#include "support/MachineSkip.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace Engine::Nrbf;
namespace fs = std::filesystem;

namespace {

using Testing::Quoted;
using CommandResult = Testing::ProgramRun;

// One string carries both normal output and error text, so a failed run can show its whole story
// in the assertion message.
CommandResult runCommand(const std::string& command) {
    return Testing::RunProgram(command, Testing::Errors::IntoOutput);
}

}  // namespace

class MonoInterop : public ::testing::Test {
protected:
    // Googletest runs this once for the suite, so the two builds are shared by its tests. Nothing
    // is asserted here: a missing tool or a failed build is kept as text in a static and raised by
    // SetUp for each test.
    static void SetUpTestSuite() {
        if (!Testing::OnPath("mcs") || !Testing::OnPath("mono")) {
            skipReason_ = "mcs or mono is not installed; the BinaryFormatter interop test needs both";
            return;
        }
        folder_ = std::make_unique<Testing::TempFolder>();
        dir_ = folder_->Path();
        const fs::path source = SaveGraphSamples::fixture("SaveInterop.cs");
        // The assembly name comes from the output file name; the second build gives the same
        // classes under another library name.
        for (const char* name : {"SiegedropSave", "OtherBuild"}) {
            const CommandResult built =
                runCommand("mcs -nowarn:67 -out:" + Quoted(dir_ / (std::string(name) + ".exe")) + " " + Quoted(source));
            // Errors are gathered rather than ending the loop, so a failure of both builds shows
            // both messages. Output from a successful build is dropped.
            if (built.status != 0) buildError_ += built.output;
        }
    }

    // Statics live until the process ends, so the folder is released here. The path goes with it,
    // since it came from that folder.
    static void TearDownTestSuite() {
        folder_.reset();
        dir_.clear();
    }

    // The skip check must come first. Without the tools nothing was built, so buildError_ is empty
    // too and the second check alone would let the test run with an empty dir_.
    void SetUp() override {
        if (!skipReason_.empty()) SKIP_UNLESS_CI() << skipReason_;
        ASSERT_EQ(buildError_, "");
    }

    // The assembly name picks which of the two builds runs. The arguments are appended as they
    // are, so callers must quote paths themselves.
    static CommandResult csharp(const char* assembly, const std::string& arguments) {
        return runCommand("mono " + Quoted(dir_ / (std::string(assembly) + ".exe")) + " " + arguments);
    }

    static inline std::unique_ptr<Testing::TempFolder> folder_;
    static inline fs::path dir_;
    static inline std::string skipReason_;
    static inline std::string buildError_;
};

// Our writer makes the file and the C# program reads it. The program's printed text must equal
// dump() exactly, so the two dump formats have to change together.
TEST_F(MonoInterop, BinaryFormatterReadsOurFiles) {
    for (const std::string sample : {"full", "edge", "empty", "stars"}) {
        SCOPED_TRACE(sample);
        const fs::path file = dir_ / ("ours-" + sample + ".nrbf");
        SaveGraphSamples::writeFile(file, NrbfWriter().write(SaveGraphSamples::byName(sample)));
        const CommandResult result = csharp("SiegedropSave", "read " + Quoted(file));
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(result.output, SaveGraphSamples::dump(SaveGraphSamples::byName(sample)));
    }
}

// The file names a library that is neither of the two builds, and the C# program must still bind
// its records to its own classes.
TEST_F(MonoInterop, BinaryFormatterReadsOurFilesUnderAnotherLibraryName) {
    WriteOptions options;
    options.libraryName = "ElsewhereBuild, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
    const fs::path file = dir_ / "ours-elsewhere.nrbf";
    SaveGraphSamples::writeFile(file, NrbfWriter(options).write(SaveGraphSamples::full()));
    const CommandResult result = csharp("SiegedropSave", "read " + Quoted(file));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, SaveGraphSamples::dump(SaveGraphSamples::full()));
}

// The opposite direction: the C# program writes. Comparing dumps first gives readable text on a
// mismatch, then the byte comparison also pins record order and object ids.
TEST_F(MonoInterop, WeReadBinaryFormatterFilesAndWriteTheSameBytes) {
    for (const std::string sample : {"full", "edge", "empty", "stars"}) {
        SCOPED_TRACE(sample);
        const fs::path file = dir_ / ("mono-" + sample + ".nrbf");
        const CommandResult written = csharp("SiegedropSave", "write " + Quoted(file) + " " + sample);
        ASSERT_EQ(written.status, 0) << written.output;
        const auto bytes = SaveGraphSamples::readFile(file);
        const Value graph = NrbfReader().read(bytes);
        EXPECT_EQ(SaveGraphSamples::dump(graph), SaveGraphSamples::dump(SaveGraphSamples::byName(sample)));
        EXPECT_TRUE(NrbfWriter().write(SaveGraphSamples::byName(sample)) == bytes);
    }
}

// The same classes come from a differently named assembly. Equality with full() shows that the
// library name leaves no trace in the graph that was read.
TEST_F(MonoInterop, WeReadBinaryFormatterFilesOfAnotherLibrary) {
    const fs::path file = dir_ / "mono-other.nrbf";
    const CommandResult written = csharp("OtherBuild", "write " + Quoted(file) + " full");
    ASSERT_EQ(written.status, 0) << written.output;
    EXPECT_TRUE(NrbfReader().read(SaveGraphSamples::readFile(file)) == SaveGraphSamples::full());
}
