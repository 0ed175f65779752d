#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Why a file could not be replaced: the step that failed, the file that step worked on
// (the temporary file while it is made and written, the target when it is put in place)
// and the reason the system gave.
struct FileReplacementFailure {
    enum class Step { CreateTemporary, WriteTemporary, Replace };

    Step step;
    std::filesystem::path file;
    std::string reason;
};

// Replaces `target` with exactly `bytes`, whole or not at all, even while other writers
// (threads or processes) replace the same file: the bytes go to a temporary file beside it
// that no other writer opens, reach the disk, and are renamed over the target; the folder
// entry is then synced too. When the temporary file cannot be made, written or renamed, the
// target keeps what it held and the temporary file is removed; a folder that cannot be
// synced after the rename is a Replace failure too (the new file stands, but may not
// outlive a power cut). The folder must exist.
std::optional<FileReplacementFailure> ReplaceFile(const std::filesystem::path& target,
                                                  std::span<const std::byte> bytes);

// Removes the temporary files that replacements in `folder` left behind when their writer was
// killed before the rename, those of writers that no longer run; answers the files removed.
// Problems are skipped: a leftover stays until a later start can remove it.
std::vector<std::filesystem::path> RemoveLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace Engine
