#pragma once

#include <filesystem>

#include "app/ReplayFile.h"

namespace App {

// A fresh temporary data folder holding the save file and settings a replay starts from, so
// that playing a replay never touches the player's own data. Removed with this object.
class ReplayDataFolder {
public:
    // Throws std::runtime_error when the folder cannot be made or filled.
    explicit ReplayDataFolder(const ReplayFile& replay);
    ~ReplayDataFolder();
    ReplayDataFolder(const ReplayDataFolder&) = delete;
    ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace App
