/*
 * Checks the sound device through what it renders: loopback output that repeats exactly, the
 * listener's gain, the fallback when no real output exists, and shared ownership between device
 * and players.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioPlayer.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using Engine::AudioDevice;

TEST(AudioDevice, LoopbackRendersTheSameSamplesEveryRun) {
    // Opens a new device and player on each call, so no mixer state carries over from the first
    // run to the second.
    auto render = [] {
        auto device = AudioDevice::OpenLoopback(44100, 2);
        Engine::AudioPlayer player(device);
        player.SetSpatial(true);
        player.SetPosition({2, 0, 1});
        player.Play(AudioTest::Sine(330.0f, 0.4f, 0.3f, 44100));
        return device->Render(4410);
    };
    const auto first = render();
    ASSERT_EQ(first.size(), 4410u * 2);
    // Two silent renders would be equal too, so the sound must be heard before the comparison
    // means anything.
    EXPECT_GT(AudioTest::Rms(first), 0.05f);
    EXPECT_EQ(first, render());
}

TEST(AudioDevice, ListenerGainScalesEverything) {
    auto device = AudioDevice::OpenLoopback(48000, 1);
    Engine::AudioPlayer player(device);
    player.SetLoop(true);
    player.Play(AudioTest::Sine(480.0f, 0.5f, 0.5f));
    const float full = AudioTest::Rms(device->Render(4800));
    device->SetListenerGain(0.5f);
    // Thrown away, because the mixer glides to the new gain and these samples would blur the
    // measured level.
    device->Render(1000);
    EXPECT_NEAR(AudioTest::Rms(device->Render(4800)), full * 0.5f, 0.01f);
}

TEST(AudioDevice, DefaultDeviceOpensOrFallsBackToSilence) {
    // Tests run on OpenAL's null output; a machine without it falls back to a silent device.
    auto device = AudioDevice::OpenDefault();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsLoopback());
    // Samples can be pulled from a loopback device; this one gives back none.
    EXPECT_TRUE(device->Render(100).empty());
    Engine::AudioPlayer player(device);
    player.Play(AudioTest::Sine(440.0f, 0.5f, 0.05f));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioDevice, PlayersKeepTheirDeviceAlive) {
    auto device = AudioDevice::OpenLoopback(48000, 1);
    // Watches the device without owning it, so expiry shows exactly when the last owner lets go.
    std::weak_ptr<AudioDevice> watch = device;
    auto player = std::make_unique<Engine::AudioPlayer>(device);
    player->Play(AudioTest::Sine(440.0f, 0.5f, 0.2f));
    device.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(player->IsPlaying());
    player.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
