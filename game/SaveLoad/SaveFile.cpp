/*
 * Moves a whole save graph between memory and one file on disk, and turns the failures it detects
 * into a SaveFileError whose cause tells the caller what may be done next. Reading goes from raw
 * bytes through the decoder to a check of the root; writing encodes everything in memory before
 * the disk is touched. Files are renamed or copied aside under a time-stamped name that was free
 * when it was chosen.
 */
#include "game/SaveLoad/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include <fmt/format.h>

#include "engine/io/NrbfError.h"
#include "engine/io/NrbfReader.h"
#include "engine/io/NrbfWriter.h"
#include "engine/platform/FileReplacement.h"
#include "game/SaveLoad/SaveFileError.h"

namespace SaveLoad {

namespace fs = std::filesystem;

namespace {

using Cause = SaveFileError::Cause;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error)
        throw SaveFileError(Cause::Unreadable, fmt::format("cannot read {}: {}", path.string(), error.message()));
    // Checked before reading, so an oversized file is not loaded into memory. It counts as
    // damaged, which allows the caller to set it aside.
    if (size > Engine::Nrbf::ReadLimits{}.maxBytes) {
        throw SaveFileError(Cause::Damaged,
                            fmt::format("{} is {} bytes, far more than a save file holds", path.string(), size));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SaveFileError(Cause::Unreadable, fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)));
    }
    // Stream buffer iterators take the bytes as they are, without skipping the ones that look like
    // white space.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw SaveFileError(Cause::Unreadable, fmt::format("cannot read {}: an input error", path.string()));
    return bytes;
}

// Local time to the second. The text has 15 characters, which fit the buffer with their
// terminator; two calls within one second give the same text, and AsideName resolves that.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

bool SaveFile::Exists() const {
    // The entry itself, not what a link points to: a link whose target is missing is a save
    // that cannot be reached now, not a first run.
    std::error_code error;
    const fs::file_status entry = fs::symlink_status(path_, error);
    // Tested before the error code, because the library may set the code for a path that does not
    // exist as well, and that is a plain "no" rather than a failure.
    if (entry.type() == fs::file_type::not_found) return false;
    if (error) {
        throw SaveFileError(Cause::Unreadable, fmt::format("cannot look at {}: {}", path_.string(), error.message()));
    }
    return true;
}

Engine::Nrbf::DictionaryPtr SaveFile::Read() const {
    const std::vector<std::uint8_t> bytes = ReadBytes(path_);
    Engine::Nrbf::Value root;
    try {
        root = Engine::Nrbf::NrbfReader().read(bytes);
    } catch (const Engine::Nrbf::NrbfError& e) {
        // Translating the decoder's error to Damaged is what lets callers tell bad content from a
        // file they could not get at.
        throw SaveFileError(Cause::Damaged, fmt::format("{} is damaged: {}", path_.string(), e.what()));
    }
    // Bytes can decode without error and still hold another kind of root, so callers are given a
    // dictionary or an exception.
    if (root.kind() != Engine::Nrbf::ValueKind::Dictionary) {
        throw SaveFileError(Cause::Damaged, fmt::format("{} holds {}, not a dictionary of saved entities",
                                                        path_.string(), Engine::Nrbf::kindName(root.kind())));
    }
    return root.dictionaryPtr();
}

void SaveFile::Write(const Engine::Nrbf::DictionaryPtr& root) const {
    std::vector<std::uint8_t> bytes;
    try {
        // An encoding failure ends here, before the existing file has been touched.
        bytes = Engine::Nrbf::NrbfWriter().write(root);
    } catch (const Engine::Nrbf::NrbfError& e) {
        throw SaveFileError(Cause::NotWritten, fmt::format("cannot write {}: {}", path_.string(), e.what()));
    }
    const auto failure = Engine::ReplaceFile(path_, std::as_bytes(std::span(bytes)));
    if (!failure) return;
    using Step = Engine::FileReplacementFailure::Step;
    const char* what = failure->step == Step::CreateTemporary  ? "create"
                       : failure->step == Step::WriteTemporary ? "write"
                                                               : "replace";
    throw SaveFileError(Cause::NotWritten,
                        fmt::format("cannot {} {}: {}", what, failure->file.string(), failure->reason));
}

// Stays in the same folder and keeps the extension. If "save-backup-20240611-153012.txt" is taken,
// the next names tried end in "-2.txt", then "-3.txt".
fs::path SaveFile::AsideName(const std::string& why) const {
    const std::string stem = path_.stem().string() + "-" + why + "-" + TimeStamp();
    const std::string extension = path_.extension().string();
    fs::path aside = path_.parent_path() / (stem + extension);
    for (int n = 2; fs::exists(aside); ++n) aside = path_.parent_path() / fmt::format("{}-{}{}", stem, n, extension);
    return aside;
}

fs::path SaveFile::SetAside(const std::string& why) const {
    const fs::path aside = AsideName(why);
    std::error_code error;
    // A rename can replace a file that already has the target name, so the unused name from
    // AsideName is what keeps earlier set-aside files. Afterwards nothing stands at the original
    // path.
    fs::rename(path_, aside, error);
    if (error) {
        throw SaveFileError(Cause::NotWritten,
                            fmt::format("cannot rename {} aside: {}", path_.string(), error.message()));
    }
    return aside;
}

fs::path SaveFile::CopyAside() const {
    const fs::path aside = AsideName();
    std::error_code error;
    // Without options copy_file fails on an existing target instead of overwriting it.
    fs::copy_file(path_, aside, error);
    if (error) {
        throw SaveFileError(Cause::NotWritten,
                            fmt::format("cannot copy {} aside: {}", path_.string(), error.message()));
    }
    return aside;
}

void SaveFile::Delete() const {
    std::error_code error;
    // Removing a file that does not exist is not an error, so no check is needed beforehand.
    fs::remove(path_, error);
    if (error) {
        throw SaveFileError(Cause::NotWritten, fmt::format("cannot delete {}: {}", path_.string(), error.message()));
    }
}

}  // namespace SaveLoad
