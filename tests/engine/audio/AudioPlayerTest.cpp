/*
 * Plays sine clips through AudioPlayer and measures the rendered samples, so that volume, mute,
 * looping, overlap, placement and fading are judged by what would be heard. On a loopback device
 * sound advances as samples are rendered, so each render call is also the test's clock. Most
 * expected levels follow from one rule: a sine's RMS is its amplitude divided by the square root
 * of 2, and sines in phase add their amplitudes.
 */
#include "engine/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using AudioTest::Channel;
using AudioTest::Rms;
using AudioTest::Sine;
using Engine::AudioDevice;

constexpr int kRate = 48000;
constexpr float kSineRms = 0.5f / 1.41421356f;  // of a sine of amplitude 0.5

// Tests render through a mono loopback device unless they need two channels.
class AudioPlayer : public ::testing::Test {
protected:
    // Opened anew for each test, since gtest builds a fixture object per test. The fixture's name
    // hides the player class inside the tests, which is why they write Engine::AudioPlayer in
    // full.
    std::shared_ptr<AudioDevice> mono = AudioDevice::OpenLoopback(kRate, 1);
    Engine::AudioClip sine = Sine(440.0f, 0.5f, 1.0f);

    // Moves the sound on by this time as well as returning it: 0.5 seconds are 24000 samples.
    std::vector<float> RenderSeconds(float seconds) { return mono->Render(static_cast<int>(seconds * kRate)); }
};

TEST_F(AudioPlayer, PlayedClipGivesItsLevelAndAdvances) {
    Engine::AudioPlayer player(mono);
    EXPECT_FLOAT_EQ(Rms(RenderSeconds(0.1f)), 0.0f);

    player.Play(sine);
    const auto samples = RenderSeconds(0.5f);
    EXPECT_NEAR(Rms(samples), kSineRms, 0.005f);
    // 440 cycles a second for half a second cross zero upwards 220 times; the 2 allows for the
    // ends.
    EXPECT_NEAR(AudioTest::RisingCrossings(samples), 220, 2);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.5f, 0.02f);

    // 0.5 + 0.6 seconds goes past the end of the one second clip.
    RenderSeconds(0.6f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(Rms(RenderSeconds(0.1f)), 0.0f);
}

TEST_F(AudioPlayer, VolumeScalesTheLevelAboveOneToo) {
    // The loudest case reaches an amplitude of 0.5 * 1.8 = 0.9, still below full scale, so
    // clipping does not bend the result.
    for (float volume : {0.0f, 0.25f, 0.5f, 1.0f, 1.8f}) {
        Engine::AudioPlayer player(mono);
        player.SetVolume(volume);
        player.Play(Sine(440.0f, 0.5f, 0.3f));
        EXPECT_NEAR(Rms(RenderSeconds(0.2f)), kSineRms * volume, 0.005f) << "volume " << volume;
        player.Stop();
    }
}

TEST_F(AudioPlayer, VolumeChangeReachesPlayingSounds) {
    Engine::AudioPlayer player(mono);
    player.Play(sine);
    player.PlayOneShot(sine, 1.0f);
    RenderSeconds(0.1f);
    player.SetVolume(0.25f);
    RenderSeconds(0.02f);  // the mixer glides to a new gain
    // Clip and one-shot started together and add up to 2 * 0.354 * 0.25 = 0.177. Had the change
    // reached just one of them, the level would be about 0.44.
    EXPECT_NEAR(Rms(RenderSeconds(0.2f)), 2 * kSineRms * 0.25f, 0.01f);
}

TEST_F(AudioPlayer, MuteSilencesOnePlayerWhileAnotherPlaysAndKeepsItsPlace) {
    Engine::AudioPlayer muted(mono);
    Engine::AudioPlayer other(mono);
    muted.SetMute(true);
    muted.Play(sine);
    other.Play(Sine(440.0f, 0.2f, 1.0f));

    EXPECT_NEAR(Rms(RenderSeconds(0.4f)), 0.2f / 1.41421356f, 0.005f);
    EXPECT_TRUE(muted.IsPlaying());
    // Muting takes away the sound but not the progress, so the clip is 0.4 seconds in when it is
    // unmuted.
    EXPECT_NEAR(muted.Time(), 0.4f, 0.02f);

    muted.SetMute(false);
    RenderSeconds(0.02f);
    // Both sines started together, so they are in phase and their amplitudes add.
    EXPECT_NEAR(Rms(RenderSeconds(0.2f)), 0.7f / 1.41421356f, 0.01f);
}

TEST_F(AudioPlayer, OneShotsOverlapInsteadOfCuttingEachOther) {
    Engine::AudioPlayer player(mono);
    const auto shot = Sine(440.0f, 0.3f, 1.0f);
    player.PlayOneShot(shot);
    RenderSeconds(0.2f);  // 88 whole cycles: the second shot starts in phase with the first
    player.PlayOneShot(shot, 1.0f);
    EXPECT_NEAR(Rms(RenderSeconds(0.7f)), 0.6f / 1.41421356f, 0.01f);
    // Now at 1.05 seconds: the first shot ended at 1.0 and the second, begun at 0.2, lasts until
    // 1.2.
    RenderSeconds(0.15f);
    EXPECT_NEAR(Rms(RenderSeconds(0.1f)), 0.3f / 1.41421356f, 0.01f);  // only the second is left
}

TEST_F(AudioPlayer, OneShotVolumeScaleMultipliesThePlayerVolume) {
    Engine::AudioPlayer player(mono);
    player.SetVolume(0.5f);
    // The scale may go above 1: 0.5 * 3.0 gives 1.5 times the clip's own level.
    player.PlayOneShot(sine, 3.0f);
    EXPECT_NEAR(Rms(RenderSeconds(0.2f)), kSineRms * 1.5f, 0.01f);
}

TEST_F(AudioPlayer, MoreOneShotsThanVoicesReplaceTheOldest) {
    Engine::AudioPlayer player(mono);
    // Three more than there are voices. Quiet shots keep the sum low, and any extra voice would
    // add 0.05 to the amplitude.
    for (int i = 0; i < Engine::AudioPlayer::kMaxOneShots + 3; ++i) player.PlayOneShot(Sine(440.0f, 0.05f, 1.0f));
    const float level = Rms(RenderSeconds(0.2f));
    EXPECT_NEAR(level, Engine::AudioPlayer::kMaxOneShots * 0.05f / 1.41421356f, 0.01f);
}

TEST_F(AudioPlayer, LoopKeepsPlayingPastTheClipsEnd) {
    for (bool loop : {true, false}) {
        Engine::AudioPlayer player(mono);
        player.SetLoop(loop);
        // 480 Hz for 0.1 seconds is 48 whole cycles, so the end joins the start without a jump and
        // the looped level stays that of a plain sine.
        player.Play(Sine(480.0f, 0.5f, 0.1f));
        RenderSeconds(0.4f);
        EXPECT_EQ(player.IsPlaying(), loop);
        EXPECT_NEAR(Rms(RenderSeconds(0.1f)), loop ? kSineRms : 0.0f, 0.01f) << "loop " << loop;
    }
}

TEST_F(AudioPlayer, LoopCanBeSwitchedOnWhilePlaying) {
    Engine::AudioPlayer player(mono);
    player.Play(Sine(480.0f, 0.5f, 0.1f));
    // Set after Play on purpose: the change has to reach the sound already running, or it would
    // end after 0.1 seconds.
    player.SetLoop(true);
    RenderSeconds(0.35f);
    EXPECT_NEAR(Rms(RenderSeconds(0.1f)), kSineRms, 0.01f);
}

TEST_F(AudioPlayer, StopSilencesTheClipAndItsOneShots) {
    Engine::AudioPlayer player(mono);
    player.SetLoop(true);
    player.Play(sine);
    player.PlayOneShot(sine);
    RenderSeconds(0.1f);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // The peak is stricter than the RMS here, as a single stray sample would show.
    EXPECT_FLOAT_EQ(AudioTest::Peak(RenderSeconds(0.2f)), 0.0f);

    player.Play();  // the clip again, from its start
    EXPECT_NEAR(Rms(RenderSeconds(0.2f)), kSineRms, 0.005f);
}

TEST_F(AudioPlayer, PlacedSourceSoundsFromItsSide) {
    auto stereo = AudioDevice::OpenLoopback(kRate, 2);
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 listenerForward;
        // Bounds for the right level divided by the left. Above 1 the right is louder, and 1e9
        // stands for no upper limit.
        float rightOverLeftMin, rightOverLeftMax;
    };
    // Facing +Z with Y up, +X counts as the right side, as in a left-handed world. OpenAL's own
    // axes are right-handed and would put it on the left, so these cases also pin down the
    // conversion between the two.
    const Case cases[] = {
        {"right of a listener facing +Z", {3, 0, 0}, {0, 0, 1}, 2.0f, 1e9f},
        {"left of a listener facing +Z", {-3, 0, 0}, {0, 0, 1}, 0.0f, 0.5f},
        {"ahead", {0, 0, 3}, {0, 0, 1}, 0.9f, 1.1f},
        {"+X with the listener turned to face -Z", {3, 0, 0}, {0, 0, -1}, 0.0f, 0.5f},
    };
    for (const auto& c : cases) {
        // The orientation belongs to the device, which the cases share, so each case sets its own.
        stereo->SetListenerOrientation(c.listenerForward, {0, 1, 0});
        Engine::AudioPlayer player(stereo);
        player.SetSpatial(true);
        player.SetPosition(c.position);
        player.PlayOneShot(Sine(440.0f, 0.5f, 0.5f));
        const auto samples = stereo->Render(kRate / 5);
        const float left = Rms(Channel(samples, 2, 0));
        const float right = Rms(Channel(samples, 2, 1));
        // Silence would give a ratio of 0 and pass for a sound from the left, so something must be
        // heard first.
        ASSERT_GT(left + right, 0.01f) << c.name;
        // The floor avoids a division by zero when the left channel is silent.
        const float ratio = right / std::max(left, 1e-6f);
        EXPECT_GE(ratio, c.rightOverLeftMin) << c.name;
        EXPECT_LE(ratio, c.rightOverLeftMax) << c.name;
        player.Stop();
    }
}

TEST_F(AudioPlayer, DistanceFadesAPlacedSourceButNotAFlatOne) {
    // Uses a new player per call and stops it, so one distance is not heard in the measurement of
    // the next.
    auto levelAt = [&](bool spatial, float distance) {
        Engine::AudioPlayer player(mono);
        player.SetSpatial(spatial);
        player.SetPosition({0, 0, distance});
        player.Play(Sine(440.0f, 0.5f, 0.3f));
        const float level = Rms(mono->Render(kRate / 5));
        player.Stop();
        return level;
    };
    EXPECT_NEAR(levelAt(true, 4.0f) / levelAt(true, 1.0f), 0.25f, 0.02f);  // 1/distance past 1 m
    EXPECT_NEAR(levelAt(false, 4.0f), levelAt(false, 1.0f), 0.002f);
}

TEST_F(AudioPlayer, EveryCallIsSafeWithoutASoundDevice) {
    // Two ways to have no sound: a silent device object and no device at all.
    for (auto device : {AudioDevice::OpenSilent(), std::shared_ptr<AudioDevice>()}) {
        Engine::AudioPlayer player(device);
        const auto clip = Sine(440.0f, 0.5f, 0.2f);
        player.SetVolume(0.3f);
        player.SetMute(true);
        player.SetLoop(true);
        player.SetSpatial(true);
        player.SetPosition({1, 2, 3});
        player.SetDistanceRange(2, 50);
        player.Play(clip);
        player.PlayOneShot(clip, 2.0f);
        player.Play();
        player.Stop();
        player.SetClip(Engine::AudioClip());
        player.Play();
        EXPECT_TRUE(player.IsSilent());
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_FLOAT_EQ(player.Time(), 0.0f);
        EXPECT_FLOAT_EQ(player.Volume(), 0.3f);  // settings are kept for when sound comes back
        EXPECT_TRUE(player.Mute());
    }
    auto silent = AudioDevice::OpenSilent();
    EXPECT_TRUE(silent->Render(100).empty());
    // 0 is the name OpenAL uses for no buffer.
    EXPECT_EQ(silent->BufferFor(Sine(440.0f, 0.5f, 0.1f)), 0u);
    silent->SetListenerPosition({1, 0, 0});
    silent->SetListenerOrientation({0, 0, 1}, {0, 1, 0});
    silent->SetListenerGain(0.5f);
}

TEST_F(AudioPlayer, EmptyClipPlaysNothing) {
    Engine::AudioPlayer player(mono);
    // A clip without samples is accepted and leaves the player idle, both as the main clip and as
    // a one-shot.
    player.Play(Engine::AudioClip());
    player.PlayOneShot(Engine::AudioClip());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(AudioTest::Peak(mono->Render(1000)), 0.0f);
}

}  // namespace
