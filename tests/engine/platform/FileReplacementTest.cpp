/*
 * Checks that replacing a file puts the new content in place whole or leaves the old file as it
 * was. The first test covers plain success, the parameterised one makes single steps fail and
 * compares the reported step, reason and file, and the last lets two writers and a reader work on
 * one file at once. A temporary file beside the target is part of the process, so the tests also
 * list the folder to see that none is left over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "TempFolder.h"
#include "engine/platform/FileReplacement.h"
#include "support/FileSizeLimit.h"
#include "support/WithoutPermissionOverride.h"

namespace fs = std::filesystem;
using Engine::FileReplacementFailure;
using Engine::ReplaceFile;
using Step = FileReplacementFailure::Step;

namespace {

// The bytes are a view into text without its terminating zero, valid for the length of the call.
// An empty result means success.
std::optional<FileReplacementFailure> Replace(const fs::path& target, const std::string& text) {
    return ReplaceFile(target, std::as_bytes(std::span(text)));
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
    // directory_iterator promises no order, so the names are sorted to make lists comparable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(ReplaceFile, WritesANewFileOrReplacesAnOldOneWhole) {
    TempFolder temp;
    const fs::path target = temp.Path() / "save.txt";
    ASSERT_EQ(Replace(target, "a long first version of the file"), std::nullopt);
    EXPECT_EQ(TempFolder::Read(target), "a long first version of the file");

    ASSERT_EQ(Replace(target, "short"), std::nullopt);
    EXPECT_EQ(TempFolder::Read(target), "short") << "nothing of the longer old file is left";
    // Empty content is a valid save: the file stays and has size 0.
    ASSERT_EQ(Replace(target, ""), std::nullopt);
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<fs::path>{"save.txt"});
}

struct ReplaceFailureCase {
    const char* name;
    // Makes the failure happen; returns the target to write.
    std::function<fs::path(const fs::path& folder)> arrange;
    Step step;
    // The system's wording for the error, compared as text.
    const char* reason;
    bool diskFull = false;
    bool withoutPermissionOverride = false;  // the superuser would write into read-only folders
};

class ReplaceFileFailure : public ::testing::TestWithParam<ReplaceFailureCase> {};

// The case arranges its obstacle first and the folder is listed after that, so what arrange
// creates counts as part of the state to be kept.
TEST_P(ReplaceFileFailure, SaysWhichStepFailedAndWhyAndLeavesTheFolderAsItWas) {
    const ReplaceFailureCase& failureCase = GetParam();
    TempFolder temp;
    temp.Write("save.txt", "the previous save");
    const fs::path target = failureCase.arrange(temp.Path());
    const auto filesBefore = FilesIn(temp.Path());

    std::optional<FileReplacementFailure> failure;
    {
        // The limit lives in the inner block, so it has ended before the checks below run.
        std::optional<Testing::FileSizeLimit> full;
        // The limit of 16 is far below the 4096 bytes to be written, so the temporary file can be
        // created but not filled.
        if (failureCase.diskFull) full.emplace(16);
        auto replace = [&] { failure = Replace(target, std::string(4096, 'n')); };
        if (failureCase.withoutPermissionOverride) {
            ASSERT_TRUE(Testing::RunWithoutPermissionOverride(replace)) << "the permissions cannot be made to bind";
        } else {
            replace();
        }
    }
    // Deleting files from a folder needs write permission on it, so the permission goes back
    // before the temporary folder is cleaned up.
    fs::permissions(temp.Path(), fs::perms::owner_all);

    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->step, failureCase.step);
    EXPECT_EQ(failure->reason, failureCase.reason);
    // When the last step fails, the failure names the target. For the earlier steps it names the
    // temporary file, which sits in the target's folder and is called, for example, save.txt.tmp-
    // with more text after it.
    if (failure->step == Step::Replace) {
        EXPECT_EQ(failure->file, target);
    } else {
        EXPECT_EQ(failure->file.parent_path(), target.parent_path());
        EXPECT_TRUE(failure->file.filename().string().starts_with(target.filename().string() + ".tmp-"))
            << failure->file;
    }
    EXPECT_EQ(FilesIn(temp.Path()), filesBefore) << "no temporary file is left";
    EXPECT_EQ(TempFolder::Read(temp.Path() / "save.txt"), "the previous save");
}

// Each row pairs an obstacle with the step it should stop. The flags at the end of a row are
// diskFull and withoutPermissionOverride, in that order, and the closing lambda names each test
// after its row.
INSTANTIATE_TEST_SUITE_P(
    FileReplacement, ReplaceFileFailure,
    ::testing::Values(ReplaceFailureCase{"TheTargetIsAFolder",
                                         [](const fs::path& folder) {
                                             fs::create_directory(folder / "replays");
                                             TempFolder::WriteFile(folder / "replays" / "last.json", "{}");
                                             return folder / "replays";
                                         },
                                         Step::Replace, "Is a directory"},
                      ReplaceFailureCase{"TheFolderIsMissing",
                                         [](const fs::path& folder) { return folder / "gone" / "save.txt"; },
                                         Step::CreateTemporary, "No such file or directory"},
                      ReplaceFailureCase{"TheDiskIsFull", [](const fs::path& folder) { return folder / "save.txt"; },
                                         Step::WriteTemporary, "File too large", true},
                      ReplaceFailureCase{"TheFolderIsReadOnly",
                                         [](const fs::path& folder) {
                                             // Reading and entering stay allowed, so the folder
                                             // can still be listed, but no new file can be created
                                             // in it.
                                             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                                             return folder / "save.txt";
                                         },
                                         Step::CreateTemporary, "Permission denied", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A file only one writer writes in one round, long enough that writes take a while; any
// mix of two such files, or a part of one, is told apart from a whole one.
std::string Content(int writer, int round) {
    std::string text = "writer " + std::to_string(writer) + " round " + std::to_string(round) + "\n";
    text.reserve(text.size() + 64 * 1024);
    // Within a round the two writers' letters differ at each position: in round 0 writer 0 starts
    // with a and writer 1 with h, seven letters on.
    for (int i = 0; i < 64 * 1024; ++i) text.push_back(static_cast<char>('a' + (writer * 7 + round + i) % 26));
    return text;
}

// The writer and round of a whole file; nothing for an empty, cut or mixed one.
std::optional<std::pair<int, int>> WhoWroteWhole(const std::string& text) {
    int writer = -1;
    int round = -1;
    // The widths cap the numbers at three and five characters, so damaged text cannot overflow an
    // int.
    if (std::sscanf(text.c_str(), "writer %3d round %5d", &writer, &round) != 2) return std::nullopt;
    // The header only says what the file claims to be. The full content is built again from it and
    // compared, so a cut or mixed body is found.
    if (writer < 0 || round < 0 || text != Content(writer, round)) return std::nullopt;
    return std::pair{writer, round};
}

}  // namespace

// Two games saving into one data folder at the same moment: every round both succeed, the
// file is one of their two saves whole, and a reader never finds it empty, cut or mixed.
TEST(ReplaceFile, WritersAtOnceLeaveOneWholeFileAndAllSucceed) {
    constexpr int Writers = 2;
    constexpr int Rounds = 150;
    TempFolder temp;
    const fs::path target = temp.Path() / "save.txt";
    // The reader needs a whole file from the start. Its writer number is 2, which neither thread
    // uses, as they are 0 and 1.
    TempFolder::WriteFile(target, Content(Writers, 0));

    // Each kind of problem: how often it was seen, and the first time.
    std::mutex problemsMutex;
    std::map<std::string, std::pair<int, std::string>> problems;
    // Called from the writers, the reader and the barrier, hence the lock. Problems are collected
    // here and reported by the main thread after the joins.
    auto note = [&](const char* kind, std::string example) {
        std::lock_guard lock(problemsMutex);
        auto& [count, first] = problems[kind];
        if (count++ == 0) first = std::move(example);
    };

    // Needs no lock: it is used in the completion step of roundEnd alone, which runs while both
    // writers wait.
    int round = 0;
    std::barrier roundStart(Writers);
    // Runs once a round, after both writers have arrived and before either is released, so no save
    // is under way while the file is read. std::barrier requires the function to be noexcept.
    std::barrier roundEnd(Writers, [&]() noexcept {
        const std::string text = TempFolder::Read(target);
        const auto writer = WhoWroteWhole(text);
        if (!writer || writer->second != round)
            note("a round left no whole file of its writers",
                 "round " + std::to_string(round) + " left " + std::to_string(text.size()) + " bytes");
        ++round;
    });
    std::atomic<bool> writing{true};
    std::thread reader([&] {
        while (writing) {
            const std::string text = TempFolder::Read(target);
            if (!WhoWroteWhole(text)) note("a reader found no whole file", std::to_string(text.size()) + " bytes");
        }
    });
    std::vector<std::thread> writers;
    for (int writer = 0; writer < Writers; ++writer) {
        writers.emplace_back([&, writer] {
            for (int r = 0; r < Rounds; ++r) {
                // The text is built before the barrier, so both threads go from roundStart
                // straight into Replace and their saves overlap.
                const std::string text = Content(writer, r);
                roundStart.arrive_and_wait();
                // A failure is noted and the loop goes on. A writer that left early would keep the
                // other one waiting at the barrier for good.
                if (const auto failure = Replace(target, text))
                    note("a writer failed",
                         "round " + std::to_string(r) + ": " + failure->file.string() + ": " + failure->reason);
                roundEnd.arrive_and_wait();
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    // The reader is stopped after the writers have finished, so it keeps reading through all the
    // rounds; its own join would never return without this.
    writing = false;
    reader.join();

    for (const auto& [kind, seen] : problems)
        ADD_FAILURE() << kind << " " << seen.first << " times, first: " << seen.second;
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<fs::path>{"save.txt"});
}
