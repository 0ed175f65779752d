/*
 * Tests sound output by playing clips through players on two kinds of device. A loopback device
 * hands its mix back from Render, so a test can measure what would be heard; the default device
 * returns nothing there and may turn out silent. The last tests cover when a clip gives up its
 * samples: playing it on a real output releases them only if the clip was marked as kept and has a
 * callback that can make them again.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioPlayer.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using Engine::AudioDevice;

TEST(AudioDevice, LoopbackRendersTheSameSamplesEveryRun) {
    // Each call builds its own device and player, so no playing position or gain carries over from
    // one run to the next.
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
    // Two silent runs would also be equal, so the sound must first be shown to be there.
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
    // These frames are thrown away so that the change of gain has settled before the level is
    // measured. Each measurement spans 4800 frames, 48 whole periods of 480 Hz, so its level does
    // not depend on where in the wave it starts.
    device->Render(1000);
    EXPECT_NEAR(AudioTest::Rms(device->Render(4800)), full * 0.5f, 0.01f);
}

TEST(AudioDevice, DefaultDeviceOpensOrFallsBackToSilence) {
    // Tests run on OpenAL's null output; a machine without it falls back to a silent device.
    auto device = AudioDevice::OpenDefault();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsLoopback());
    EXPECT_TRUE(device->Render(100).empty());
    Engine::AudioPlayer player(device);
    player.Play(AudioTest::Sine(440.0f, 0.5f, 0.05f));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioDevice, PlayersKeepTheirDeviceAlive) {
    auto device = AudioDevice::OpenLoopback(48000, 1);
    // A weak pointer watches the device without owning it, so after the reset below the player's
    // share is what keeps it alive.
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

namespace {

Engine::AudioClip KeptPendingSine() {
    const Engine::AudioClip made = AudioTest::Sine(440.0f, 0.5f, 0.1f, 48000);
    const std::vector<float> samples = made.FloatSamples();
    // The callback holds its own copy of the samples, so it can supply them again after the clip
    // has let go of its own.
    Engine::AudioClip clip =
        Engine::AudioClip::Pending("kept sine", samples.size(), 48000, [samples] { return samples; });
    clip.MakeNow();
    clip.MarkKept();
    return clip;
}

std::vector<float> PlayedOnLoopback(const Engine::AudioClip& clip) {
    auto device = AudioDevice::OpenLoopback(48000, 1);
    Engine::AudioPlayer player(device);
    player.Play(clip);
    return device->Render(2400);
}

}  // namespace

// The sound output keeps its own copy of a clip, so the program need not keep one too.
TEST(AudioDevice, AnOutputLetsAKeptClipGoOfItsSamplesAndAnotherDeviceStillPlaysIt) {
    const Engine::AudioClip clip = KeptPendingSine();
    // Taken before any release, as the reference for the last check.
    const std::vector<float> heardBefore = PlayedOnLoopback(clip);
    EXPECT_FALSE(clip.IsReleased()) << "a loopback device's clips stay readable for tests and tools";

    auto output = AudioDevice::OpenDefault();
    if (output->IsSilent()) GTEST_SKIP() << "no OpenAL output here";
    Engine::AudioPlayer player(output);
    player.Play(clip);
    EXPECT_TRUE(clip.IsReleased());
    EXPECT_TRUE(clip.IsReady());
    EXPECT_TRUE(clip.Samples16().empty());
    // The length, 0.1 s at 48000 Hz, is still known once the samples are gone.
    EXPECT_EQ(clip.FrameCount(), 4800u);
    player.Play(clip);  // the output's buffer plays again without the samples
    EXPECT_TRUE(player.IsPlaying());

    // A new loopback device has no buffer of this clip, so the samples must be made again and
    // match the first playing exactly.
    EXPECT_EQ(PlayedOnLoopback(clip), heardBefore);
}

TEST(AudioDevice, AnOutputKeepsTheSamplesOfAClipThatIsNotKeptElsewhere) {
    auto output = AudioDevice::OpenDefault();
    if (output->IsSilent()) GTEST_SKIP() << "no OpenAL output here";
    // This clip could be made again but is never marked as kept; the next is marked but has no
    // callback. Either lack alone must prevent the release.
    const Engine::AudioClip notKept =
        Engine::AudioClip::Pending("not kept", 480, 48000, [] { return std::vector<float>(480, 0.25f); });
    notKept.MakeNow();
    const Engine::AudioClip given = AudioTest::Sine(440.0f, 0.5f, 0.1f, 48000);  // nothing could make it again
    given.MarkKept();
    Engine::AudioPlayer player(output);
    for (const Engine::AudioClip* clip : std::initializer_list<const Engine::AudioClip*>{&notKept, &given}) {
        player.Play(*clip);
        EXPECT_FALSE(clip->IsReleased()) << clip->Name();
        EXPECT_FALSE(clip->Samples16().empty()) << clip->Name();
    }
}
