#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace App {

// Where the game's data lives: the folder given with --assets, else the copy installed
// beside the program (<prefix>/share/siegedrop/assets for <prefix>/bin/siegedrop), else the
// source tree's assets folder the program was built from.
struct AssetsFolder {
    std::filesystem::path path;
    std::string error;  // empty when the folder can be used

    static AssetsFolder Choose(const std::optional<std::string>& option, const std::filesystem::path& program);
    // The folder must exist and hold the scene list.
    static std::string Check(const std::filesystem::path& folder);
};

}  // namespace App
