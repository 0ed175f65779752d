#pragma once

#include <filesystem>
#include <string>

#include "engine/io/Dictionary.h"

namespace SaveLoad {

// The save file on disk, read whole and written whole.
class SaveFile {
public:
    explicit SaveFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }
    // Something stands at the path (a link counts, whether or not its target can be reached).
    // Throws an Unreadable SaveFileError when the system cannot tell.
    bool Exists() const;

    // The root dictionary of the file. Throws SaveFileError: Unreadable when the bytes cannot
    // be had (a folder in its place, no permission, an I/O error), Damaged when they do not
    // decode or the root is not a dictionary.
    Engine::Nrbf::DictionaryPtr Read() const;
    // Replaces the file whole (Engine::ReplaceFile): a failed write leaves the previous file
    // whole, and two games saving at once leave one of their saves, never a mix. Throws
    // SaveFileError.
    void Write(const Engine::Nrbf::DictionaryPtr& root) const;
    // Renames the file aside under a name with the current time ("save-unreadable-
    // 20240611-153012.txt"), so a damaged file is kept; returns the new path. Throws
    // SaveFileError when it cannot be renamed.
    std::filesystem::path SetAside() const { return SetAside("unreadable"); }
    // The same under another word in the name ("save-backup-20240611-153012.txt").
    std::filesystem::path SetAside(const std::string& why) const;
    // The same name, for a copy: the file itself stays.
    std::filesystem::path CopyAside() const;
    // Deletes the file when it exists.
    void Delete() const;

private:
    std::filesystem::path AsideName(const std::string& why = "unreadable") const;

    std::filesystem::path path_;
};

}  // namespace SaveLoad
