#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "app/ReplayFile.h"

namespace Engine {
class World;
}

namespace App {

// Records a run as it is played: the save file and settings it starts from (read when the
// recorder is made, before the game reads them), the time step and screen size of every
// frame, and every input event fed, with the frame that first sees it.
class ReplayRecorder {
public:
    ReplayRecorder(Engine::World& world, std::uint32_t seed, std::optional<int> level,
                   const std::filesystem::path& dataFolder);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Just before the world steps a frame.
    void BeforeFrame(glm::vec2 screenPixels, float deltaTime);

    const ReplayFile& File() const { return file_; }

private:
    Engine::World& world_;
    ReplayFile file_;
};

}  // namespace App
