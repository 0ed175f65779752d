#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace App {

// Everything needed to play a run again: the program's version, the seed, the level opened
// directly (if any), the save file and settings the run started from, the time step of every
// frame, the screen size, and every input event with the frame that first saw it.
//
// A replay file comes from outside: Load checks every value (types, sizes, ranges) and names
// no path; a file that fails a check is refused with a DataError naming file and entry.
struct ReplayFile {
    struct Step {
        float deltaTime = 0.0f;
        std::uint64_t count = 0;  // frames in a row with this time step
    };
    struct Screen {
        std::uint64_t frame = 1;  // the size holds from this frame on
        int width = 0;
        int height = 0;
    };
    struct Event {
        std::uint64_t frame = 1;
        Engine::InputEvent event;
    };

    static constexpr const char* Format = "siegedrop-replay";
    static constexpr int FormatVersion = 1;
    static constexpr std::uintmax_t MaxFileBytes = 256u << 20;
    static constexpr std::size_t MaxStoredFileBytes = 4u << 20;
    static constexpr std::uint64_t MaxFrames = 20'000'000;
    static constexpr std::size_t MaxEvents = 20'000'000;
    static constexpr std::size_t MaxVersionLength = 200;

    std::string version;
    std::uint32_t seed = 0;
    std::optional<int> level;
    std::optional<std::string> saveFile;      // the bytes of save.txt
    std::optional<std::string> settingsFile;  // the bytes of settings.json
    std::vector<Step> steps;
    std::vector<Screen> screens;
    std::vector<Event> events;

    std::uint64_t FrameCount() const;
    void AddStep(float deltaTime);

    nlohmann::json ToJson() const;
    static ReplayFile FromJson(const nlohmann::json& data, const std::string& file);
    static ReplayFile Load(const std::filesystem::path& file);
    // Written through a temporary file and a rename; false (with the reason) when it fails.
    bool Save(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace App
