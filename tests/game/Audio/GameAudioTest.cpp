/*
 * Checks that a world opens its audio device on first use, hands out the same one afterwards,
 * shares it with no second world, and gives it up for a device set by UseDevice.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/World.h"
#include "game/Audio/GameAudio.h"

namespace {

using Audio::GameAudio;

// Puts the program-wide mode back after a test.
struct ScopedDeviceMode {
    // The initialiser list runs before the body, so previous holds the old mode by the time
    // SetDeviceMode overwrites it.
    explicit ScopedDeviceMode(GameAudio::DeviceMode mode) : previous(GameAudio::GetDeviceMode()) {
        GameAudio::SetDeviceMode(mode);
    }
    ~ScopedDeviceMode() { GameAudio::SetDeviceMode(previous); }
    GameAudio::DeviceMode previous;
};

TEST(GameAudioTest, EachWorldOpensOneDeviceOnFirstUseSilentInHeadlessRuns) {
    ScopedDeviceMode headless(GameAudio::DeviceMode::Silent);
    Engine::World first;
    const auto device = GameAudio::Of(first).Device();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsSilent());
    EXPECT_EQ(GameAudio::Of(first).Device(), device);

    Engine::World second;
    EXPECT_NE(GameAudio::Of(second).Device(), device);

    const auto loopback = Engine::AudioDevice::OpenLoopback(48000, 1);
    GameAudio::UseDevice(second, loopback);
    EXPECT_EQ(GameAudio::Of(second).Device(), loopback);
}

}  // namespace
