#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "game/Audio/GameAudio.h"

namespace Tools {

// What a checker changes of the process for its time: the assets folder (with nothing cached of
// another), a scratch data folder of its own (a fresh save), silent sound and a quiet log. All of
// it is put back when it ends.
class CheckSurroundings {
public:
    // `tool` names the scratch folder, so that two checkers running at once keep apart.
    CheckSurroundings(const std::filesystem::path& assetsFolder, const std::string& tool)
        : previousRoot_(Engine::Assets::Root()),
          previousAudio_(Audio::GameAudio::GetDeviceMode()),
          previousEcho_(Engine::Log::Echo()),
          dataFolder_(std::filesystem::temp_directory_path() /
                      ("siegedrop-" + tool + "-" + std::to_string(::getpid()))) {
        Engine::Assets::SetRoot(assetsFolder);
        Engine::Assets::ClearCache();
        ForgetProgress();
        Engine::DataFolder::SetOverride(dataFolder_);
        Audio::GameAudio::SetDeviceMode(Audio::GameAudio::DeviceMode::Silent);
        Engine::Log::SetEcho(false);
    }
    ~CheckSurroundings() {
        Engine::Log::SetEcho(previousEcho_);
        Audio::GameAudio::SetDeviceMode(previousAudio_);
        Engine::DataFolder::ClearOverride();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
        Engine::Assets::SetRoot(previousRoot_);
        Engine::Assets::ClearCache();
    }
    CheckSurroundings(const CheckSurroundings&) = delete;
    CheckSurroundings& operator=(const CheckSurroundings&) = delete;

    // An empty data folder again: the next start is a new player's.
    void ForgetProgress() const {
        std::filesystem::remove_all(dataFolder_);
        std::filesystem::create_directories(dataFolder_);
    }

private:
    std::filesystem::path previousRoot_;
    Audio::GameAudio::DeviceMode previousAudio_;
    bool previousEcho_;
    std::filesystem::path dataFolder_;
};

}  // namespace Tools
