#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundBank.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using AudioTest::Rms;
using Engine::AudioClip;
using Engine::AudioDevice;

constexpr int kRate = 48000;

// A rifle shot at another pitch than a blast, so a shot in a blast's voice shows.
AudioClip SineOf(const std::string& group, int priority, int maxCopies, float seconds = 1.0f) {
    const AudioClip sine = AudioTest::Sine(group == "Rifle" ? 1000.0f : 440.0f, 0.05f, seconds, kRate);
    std::vector<float> samples = sine.FloatSamples();
    return AudioClip::Pending(
        group, samples.size(), kRate, [samples] { return samples; }, AudioClip::Voicing{group, priority, maxCopies});
}

float LevelOf(int copies) {
    return static_cast<float>(copies) * 0.05f / 1.41421356f;
}

TEST(VoicePriority, ASoundAtItsLimitOfCopiesReplacesItsOwnOldestCopy) {
    auto device = AudioDevice::OpenLoopback(kRate, 1);
    Engine::AudioPlayer player(device);
    for (int i = 0; i < 6; ++i) player.PlayOneShot(SineOf("Rifle", 1, 3));
    EXPECT_NEAR(Rms(device->Render(kRate / 5)), LevelOf(3), 0.005f);
}

TEST(VoicePriority, AnImportantSoundIsNeverCutForALesserOneAndTakesALesserOnesVoice) {
    auto device = AudioDevice::OpenLoopback(kRate, 1);
    Engine::AudioPlayer player(device);
    for (int i = 0; i < Engine::AudioPlayer::kMaxOneShots; ++i) player.PlayOneShot(SineOf("Blast", 9, 0));
    player.PlayOneShot(SineOf("Rifle", 1, 0));
    EXPECT_NEAR(Rms(device->Render(kRate / 5)), LevelOf(Engine::AudioPlayer::kMaxOneShots), 0.005f);

    // A lesser sound in every voice: the important one still finds one.
    Engine::AudioPlayer other(device);
    player.Stop();
    for (int i = 0; i < Engine::AudioPlayer::kMaxOneShots; ++i) other.PlayOneShot(SineOf("Rifle", 1, 0, 0.5f));
    other.PlayOneShot(SineOf("Blast", 9, 0, 2.0f));
    device->Render(kRate);  // every rifle shot has ended
    EXPECT_NEAR(Rms(device->Render(kRate / 5)), LevelOf(1), 0.005f);
}

// The shipped bank: a nuke's blast under a battle's worth of rifle fire and flamethrowers
// sounds to its end exactly as it does alone.
TEST(VoicePriority, ASkillsBlastUnderRifleFirePlaysToItsEnd) {
    const auto bank = Engine::SoundBank::DescribeFile(AudioTest::SourceDir() + "/assets/audio/soundbank.json");
    const AudioClip& blast = bank.Group("Nuke").front();
    const auto& rifle = bank.Group("Rifleman");
    const auto& flame = bank.Group("Flamethrower");
    ASSERT_FALSE(blast.IsEmpty());
    ASSERT_FALSE(rifle.empty());
    ASSERT_FALSE(flame.empty());

    const int blockFrames = kRate / 50;  // 20 ms
    const int blocks = static_cast<int>(blast.LengthSeconds() * 50.0f);
    // Fire over the first third, loudest part of the blast; listen from when every shot
    // has rung out (a flame lasts 0.9 s) to the blast's end.
    const int fireUntil = blocks / 3;
    const int quietFrom = fireUntil + 55;
    auto render = [&](bool underFire) {
        auto device = AudioDevice::OpenLoopback(kRate, 1);
        Engine::AudioPlayer effects(device);
        effects.PlayOneShot(blast, 8.0f);
        std::vector<float> tail;
        for (int block = 0; block < blocks; ++block) {
            if (underFire && block < fireUntil) {
                effects.PlayOneShot(rifle[static_cast<std::size_t>(block) % rifle.size()], 0.4f);
                if (block % 5 == 0) effects.PlayOneShot(flame[static_cast<std::size_t>(block) % flame.size()], 0.85f);
            }
            const auto samples = device->Render(blockFrames);
            if (block >= quietFrom) tail.insert(tail.end(), samples.begin(), samples.end());
        }
        return tail;
    };
    const float alone = Rms(render(false));
    ASSERT_GT(alone, 1e-4f);
    EXPECT_NEAR(Rms(render(true)), alone, 0.02f * alone);
}

}  // namespace
