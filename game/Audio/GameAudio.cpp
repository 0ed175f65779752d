/*
 * Keeps a world's sound output and settings store and makes each the first time it is asked for.
 * The device mode is shared by the whole program; it is read when an output is opened, so it has
 * to be set before the first call to Device.
 */
#include "game/Audio/GameAudio.h"

#include <atomic>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlatformError.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/World.h"

namespace Audio {

namespace {
std::atomic<GameAudio::DeviceMode> deviceMode{GameAudio::DeviceMode::Default};
}

GameAudio& GameAudio::Of(Engine::World& world) {
    return world.Global<GameAudio>();
}

void GameAudio::SetDeviceMode(DeviceMode mode) {
    deviceMode = mode;
}

GameAudio::DeviceMode GameAudio::GetDeviceMode() {
    return deviceMode;
}

void GameAudio::UseDevice(Engine::World& world, std::shared_ptr<Engine::AudioDevice> device) {
    Of(world).UseDevice(std::move(device));
}

// A null device makes the next call to Device open one by the current mode.
void GameAudio::UseDevice(std::shared_ptr<Engine::AudioDevice> device) {
    device_ = std::move(device);
}

const std::shared_ptr<Engine::AudioDevice>& GameAudio::Device() {
    if (!device_) {
        device_ =
            deviceMode == DeviceMode::Silent ? Engine::AudioDevice::OpenSilent() : Engine::AudioDevice::OpenDefault();
    }
    return device_;
}

void GameAudio::UseSettingsFolder(std::filesystem::path folder) {
    settingsFolder_ = std::move(folder);
    // Destroys the open store, so pointers that Settings gave out earlier end here.
    settings_.reset();
    settingsFailed_ = false;
}

Engine::SettingsStore* GameAudio::Settings() {
    // After a failure the answer stays null without another try or a second warning, until
    // UseSettingsFolder clears the flag.
    if (settings_ || settingsFailed_) return settings_.get();
    try {
        settings_ =
            std::make_unique<Engine::SettingsStore>(settingsFolder_ ? *settingsFolder_ : Engine::DataFolder::Path());
    } catch (const Engine::PlatformError& error) {
        settingsFailed_ = true;
        Engine::Log::Warning("The audio settings cannot be kept: {}", error.what());
    }
    return settings_.get();
}

}  // namespace Audio
