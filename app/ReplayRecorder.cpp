/*
 * Fills a ReplayFile while the game runs: the constructor stores the starting conditions and hooks
 * into the world's input, the hook adds events as they are fed, and BeforeFrame adds screen sizes
 * and time steps. Events and screens are tied to frames by the world's frame counter, so
 * BeforeFrame has to run before the world counts the new frame.
 */
#include "app/ReplayRecorder.h"

#include <fstream>
#include <sstream>

#include "app/ProgramVersion.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace App {

namespace {

// The whole file, or nothing when there is none (or it is too big to carry).
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    // A size that cannot be read comes back as the largest possible value, so that file is left
    // out too.
    if (std::filesystem::file_size(path, error) > ReplayFile::MaxStoredFileBytes) {
        Engine::Log::Warning("The replay leaves out {}: it is too big to carry", path.string());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

ReplayRecorder::ReplayRecorder(Engine::World& world, std::uint32_t seed, std::optional<int> level,
                               const std::filesystem::path& dataFolder)
    : world_(world) {
    file_.version = ProgramVersion();
    file_.seed = seed;
    file_.level = level;
    file_.saveFile = ReadWhole(dataFolder / "save.txt");
    file_.settingsFile = ReadWhole(dataFolder / "settings.json");
    Engine::Input::Of(world_).SetFeedObserver([this](const Engine::InputEvent& event, bool duringUpdate) {
        // Between frames an event waits for the next frame; from a source it counts in this one.
        const std::uint64_t frame = world_.GetTime().frameCount + (duringUpdate ? 0 : 1);
        if (file_.events.size() < ReplayFile::MaxEvents) file_.events.push_back({frame, event});
    });
}

// The observer holds this recorder's address, so it must be taken off before the recorder goes;
// the world has to outlive the recorder.
ReplayRecorder::~ReplayRecorder() {
    Engine::Input::Of(world_).SetFeedObserver(nullptr);
}

void ReplayRecorder::BeforeFrame(glm::vec2 screenPixels, float deltaTime) {
    if (file_.FrameCount() >= ReplayFile::MaxFrames) return;
    // With 41 frames counted this is frame 42, the same number an event fed between frames gets.
    const std::uint64_t frame = world_.GetTime().frameCount + 1;
    const int width = static_cast<int>(screenPixels.x);
    const int height = static_cast<int>(screenPixels.y);
    // Compared in whole pixels, so a change from 1280.2 to 1280.9 adds no entry.
    if (file_.screens.empty() || file_.screens.back().width != width || file_.screens.back().height != height) {
        file_.screens.push_back({frame, width, height});
    }
    file_.AddStep(deltaTime);
}

}  // namespace App
