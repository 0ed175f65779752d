#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace Engine {
class AudioDevice;
class SettingsStore;
class World;
}  // namespace Engine

namespace Audio {

// The audio services of one running world: the sound output every player of the world
// plays through, and the settings store that keeps the music and effects switches.
// Both are made on first use. The output is the machine's default device (silent when the
// machine has none), or the silent device in headless runs; tests hand in a loopback one.
class GameAudio {
public:
    enum class DeviceMode { Default, Silent };

    static GameAudio& Of(Engine::World& world);

    // For the whole program: a headless run sets Silent before its world plays anything.
    static void SetDeviceMode(DeviceMode mode);
    static DeviceMode GetDeviceMode();

    // Plays the world through `device` from now on (players already made keep theirs).
    static void UseDevice(Engine::World& world, std::shared_ptr<Engine::AudioDevice> device);
    void UseDevice(std::shared_ptr<Engine::AudioDevice> device);
    const std::shared_ptr<Engine::AudioDevice>& Device();

    // Keeps the settings in `folder` from now on instead of the data folder (tests).
    void UseSettingsFolder(std::filesystem::path folder);
    // Null when no data folder can be had; the switches then hold for this run only.
    Engine::SettingsStore* Settings();

private:
    std::shared_ptr<Engine::AudioDevice> device_;
    std::optional<std::filesystem::path> settingsFolder_;
    std::unique_ptr<Engine::SettingsStore> settings_;
    bool settingsFailed_ = false;
};

}  // namespace Audio
