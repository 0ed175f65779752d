#pragma once

#include <filesystem>

namespace Engine {

// The persistent data folder of the game: the save file, the settings, the
// event logs and the screenshots live in it. $XDG_DATA_HOME/siegedrop, else
// $HOME/.local/share/siegedrop; --data-dir sets an override.
class DataFolder {
public:
    // Made absolute at once, so a later change of the working folder does not move it.
    // Throws PlatformError for an empty path.
    static void SetOverride(const std::filesystem::path& folder);
    static void ClearOverride();

    // The folder the environment names, without creating it. Throws PlatformError
    // when neither XDG_DATA_HOME (absolute) nor HOME is set.
    static std::filesystem::path DefaultPath();

    // The data folder, created when missing. Throws PlatformError when it cannot be made.
    static std::filesystem::path Path();

    // <data>/Screenshots, created when missing.
    static std::filesystem::path ScreenshotsFolder();

    // Creates `folder` (and its parents) or throws PlatformError naming it.
    static void Ensure(const std::filesystem::path& folder);
};

}  // namespace Engine
