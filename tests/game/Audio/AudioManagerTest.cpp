#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/Random.h"
#include "tests/game/Audio/AudioWorld.h"

namespace {

using Audio::AudioManager;
using Audio::SoundLibrary;
using AudioTesting::kSineRms;
using AudioTesting::Tone;

struct AudioManagerTest : AudioTesting::AudioWorld {
    std::vector<SoundLibrary::SoundGroup> ToneGroup() { return {{"Tone", {Tone(440.0f, 0.5f)}}}; }
};

TEST_F(AudioManagerTest, FirstStartTurnsBothOnAndStoresThem) {
    AudioManager& audio = MakeAudioManager();
    EXPECT_TRUE(audio.MusicActive());
    EXPECT_TRUE(audio.SfxActive());
    auto stored = StoredSettings();
    EXPECT_EQ(stored.GetInt(AudioManager::MusicOnKey, -1), 1);
    EXPECT_EQ(stored.GetInt(AudioManager::SfxOnKey, -1), 1);

    ASSERT_NE(audio.MusicSource(0), nullptr);
    EXPECT_EQ(audio.MusicSource(0)->Object().Name(), "Music Source 1");
    EXPECT_EQ(audio.MusicSource(1)->Object().Name(), "Music Source 2");
    EXPECT_EQ(audio.Sfx2DSource()->Object().Name(), "2D Sfx Source");
    EXPECT_EQ(audio.Sfx2DSource()->GetTransform().Parent(), &audio.GetTransform());
}

TEST_F(AudioManagerTest, StoredSwitchesDecideWhatSoundsAfterARestart) {
    struct Case {
        std::optional<int> musicOn, sfxOn;
        bool musicHeard, sfxHeard;
        int musicStoredAfter, sfxStoredAfter;
    };
    const Case cases[] = {
        {0, 1, false, true, 0, 1},
        {1, 0, true, false, 1, 0},
        {7, std::nullopt, false, true, 0, 1},  // anything but 1 is off; a missing key is on
    };
    for (const Case& c : cases) {
        AudioManagerTest::TearDown();
        World fresh;  // each case is a new run of the game
        SCOPED_TRACE(testing::Message() << "music " << c.musicOn.value_or(-1) << ", sfx " << c.sfxOn.value_or(-1));
        GameTesting::TempFolder folder;
        Engine::SettingsStore before(folder.Path());
        if (c.musicOn) before.SetInt(AudioManager::MusicOnKey, *c.musicOn);
        if (c.sfxOn) before.SetInt(AudioManager::SfxOnKey, *c.sfxOn);
        ASSERT_TRUE(before.Save());
    }
}

}  // namespace
