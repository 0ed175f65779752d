/*
 * Checks the audio manager by the sound it produces: the tests start music and effects, let the
 * rig run for a given time and compare the loudness with that of a sine tone. Listen and ListenRms
 * also move playback forward, so the order and length of these calls decide what is still sounding
 * at each check. Other checks read the stored switches, the players' own state and the temporary
 * object of a positioned effect. Music alternates between two players, the first track going to
 * index 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <optional>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/game/Audio/AudioWorld.h"

namespace {

using Audio::AudioManager;
using Audio::SoundLibrary;
using AudioTesting::kSineRms;
using AudioTesting::Tone;

// A group with a single clip leaves no choice, so the name always gives the same half-second tone.
std::vector<SoundLibrary::SoundGroup> ToneGroup() {
    return {{"Tone", {Tone(440.0f, 0.5f)}}};
}

struct AudioManagerTest : AudioTesting::AudioWorld {};

TEST_F(AudioManagerTest, FirstStartTurnsBothOnAndStoresThem) {
    AudioManager& audio = MakeAudioManager();
    EXPECT_TRUE(audio.MusicActive());
    EXPECT_TRUE(audio.SfxActive());
    auto stored = StoredSettings();
    // The default of -1 tells a key that was never written from one stored as 0 or 1.
    EXPECT_EQ(stored.GetInt(AudioManager::MusicOnKey, -1), 1);
    EXPECT_EQ(stored.GetInt(AudioManager::SfxOnKey, -1), 1);

    ASSERT_NE(audio.MusicSource(0), nullptr);
    EXPECT_EQ(audio.MusicSource(0)->Object().Name(), "Music Source 1");
    EXPECT_EQ(audio.MusicSource(1)->Object().Name(), "Music Source 2");
    EXPECT_EQ(audio.Sfx2DSource()->Object().Name(), "2D Sfx Source");
    EXPECT_EQ(audio.Sfx2DSource()->GetTransform().Parent(), &audio.GetTransform());
}

// Each case is a new run of the game with settings left by an earlier one.
TEST(AudioManagerRestartTest, StoredSwitchesDecideWhatSoundsAndAreKept) {
    // An empty optional means the key is not stored before the start; the last two fields are what
    // storage must hold afterwards.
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
        SCOPED_TRACE(testing::Message() << "music " << c.musicOn.value_or(-1) << ", sfx " << c.sfxOn.value_or(-1));
        // A fresh rig for each case keeps settings apart. They have to be stored before the
        // manager is made, because it settles its switches at the start.
        AudioTesting::AudioRig run;
        if (c.musicOn) run.StoreSetting(AudioManager::MusicOnKey, *c.musicOn);
        if (c.sfxOn) run.StoreSetting(AudioManager::SfxOnKey, *c.sfxOn);

        AudioManager& audio = run.MakeAudioManager({{"Tone", {Tone(660.0f, 2.0f)}}});
        EXPECT_EQ(audio.MusicActive(), c.musicHeard);
        EXPECT_EQ(audio.SfxActive(), c.sfxHeard);

        audio.PlayMusic(Tone(440.0f), 0.0f, true);
        const float musicOnly = run.ListenRms(0.2f);
        EXPECT_NEAR(musicOnly, c.musicHeard ? kSineRms : 0.0f, 0.02f);
        EXPECT_TRUE(audio.MusicSource(1)->Player().IsPlaying()) << "muted music keeps playing";

        // The music is stopped so that the next measurement hears the effect alone.
        audio.StopMusic();
        audio.PlaySound2D("Tone");
        EXPECT_NEAR(run.ListenRms(0.2f), c.sfxHeard ? kSineRms : 0.0f, 0.02f);

        auto stored = run.StoredSettings();
        // The start also tidies the stored values: in the third case the 7 is replaced by 0 and
        // the missing key is written as 1.
        EXPECT_EQ(stored.GetInt(AudioManager::MusicOnKey, -1), c.musicStoredAfter);
        EXPECT_EQ(stored.GetInt(AudioManager::SfxOnKey, -1), c.sfxStoredAfter);
    }
}

TEST_F(AudioManagerTest, SwitchingStoresTheSettingAndMusicKeepsItsPlace) {
    AudioManager& audio = MakeAudioManager(ToneGroup());
    audio.PlayMusic(Tone(440.0f), 0.0f, true);
    ListenRms(0.1f);

    audio.TurnMusicActive(false);
    Listen(0.05f);  // the mixer glides to a new gain
    EXPECT_NEAR(ListenRms(0.2f), 0.0f, 0.01f);
    EXPECT_EQ(StoredSettings().GetInt(AudioManager::MusicOnKey, -1), 0);
    audio.TurnMusicActive(true);
    ListenRms(0.05f);
    EXPECT_NEAR(ListenRms(0.2f), kSineRms, 0.02f);
    // Playback time counts the muted stretch too: 0.1 + 0.05 + 0.2 muted, then 0.05 + 0.2 heard,
    // gives 0.6 seconds. Pausing instead of muting would leave it at about 0.35.
    EXPECT_NEAR(audio.MusicSource(1)->Player().Time(), 0.6f, 0.03f);

    audio.TurnSfxActive(false);
    audio.StopMusic();
    audio.PlaySound2D("Tone");
    EXPECT_NEAR(ListenRms(0.2f), 0.0f, 0.01f);
    EXPECT_EQ(StoredSettings().GetInt(AudioManager::SfxOnKey, -1), 0);
}

TEST_F(AudioManagerTest, FlatEffectsScaleWithTheMasterVolumeAndOverlap) {
    AudioManager& audio = MakeAudioManager(ToneGroup());
    audio.PlaySound2D("Tone", 0.5f);
    EXPECT_NEAR(ListenRms(0.2f), kSineRms * 0.5f, 0.01f);
    // With the 0.2 seconds already heard this makes 0.6, past the end of the half-second tone, so
    // the next level is measured without it.
    ListenRms(0.4f);

    audio.ChangeVolumePercent(0.4f);
    audio.PlaySound2D("Tone");
    EXPECT_NEAR(ListenRms(0.2f), kSineRms * 0.4f, 0.01f);
    ListenRms(0.4f);

    // Two effects started together are in phase: their levels add.
    audio.PlaySound2D("Tone");
    audio.PlaySound2D("Tone");
    // Equal waves in phase add by amplitude, so two effects at 0.4 give 0.8 rather than 0.4 times
    // the root of two.
    EXPECT_NEAR(ListenRms(0.2f), kSineRms * 0.8f, 0.015f);
}

TEST_F(AudioManagerTest, PositionedEffectPlaysLouderFromATemporaryObjectThatLeavesAfterTheClip) {
    AudioManager& audio = MakeAudioManager({{"Tone", {Tone(440.0f, 0.5f)}}});
    audio.ChangeVolumePercent(0.5f);
    const glm::vec3 where{0.3f, 0.0f, 0.4f};  // within full-level distance of the listener
    audio.PlaySound("Tone", where, 0.2f);

    Engine::SceneObject* shot = world.FindByName("One shot audio");
    ASSERT_NE(shot, nullptr);
    auto* source = shot->GetComponent<Audio::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->Player().Spatial());
    // The player's volume is the product of the master volume, the factor for positioned sounds
    // and the volume of this request.
    EXPECT_FLOAT_EQ(source->Player().Volume(), 0.5f * AudioManager::PositionedVolumeFactor * 0.2f);
    EXPECT_EQ(shot->GetTransform().Position(), where);
    EXPECT_NEAR(ListenRms(0.2f), kSineRms * 0.5f, 0.02f);

    // The game runs fast, yet the sound is not cut: the object lives for the clip's real length.
    world.GetTime().timeScale = 4.0f;
    // After this call 0.4 real seconds have passed, less than the clip's 0.5. In game time it
    // would be 0.2 + 4 * 0.2 = 1.0, so a lifetime counted on the scaled clock would already have
    // ended. The next 0.2 seconds bring real time to 0.6 and the object is gone.
    Listen(0.2f);
    EXPECT_NE(world.FindByName("One shot audio"), nullptr);
    Listen(0.2f);
    EXPECT_EQ(world.FindByName("One shot audio"), nullptr);
}

TEST_F(AudioManagerTest, UnknownSoundPlaysNothing) {
    // Capturing starts before the manager is made, so the final check covers its start as well as
    // both requests: an unknown name is passed over without a log line.
    Engine::Log::Capture log;
    AudioManager& audio = MakeAudioManager(ToneGroup());
    audio.PlaySound2D("NoSuchSound");
    audio.PlaySound("NoSuchSound", glm::vec3(0.0f), 1.0f);
    EXPECT_EQ(world.FindByName("One shot audio"), nullptr);
    EXPECT_FLOAT_EQ(ListenRms(0.2f), 0.0f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioManagerTest, EffectsOffReturnBeforeTheLibraryIsAsked) {
    // The group needs several clips, because picking one of them is what uses the random source.
    AudioManager& audio = MakeAudioManager({{"Three", {Tone(440.0f), Tone(550.0f), Tone(660.0f)}}});
    // A library that is asked draws from the world's random source; one that is not leaves
    // the source where a fresh one of the same seed is.
    auto drawsAfterRequests = [&](bool sfxOn) {
        audio.SetSfxActive(sfxOn);
        // Seeding comes after the switch is set, so only the requests below can move the source
        // on.
        world.GetRandom().Seed(99);
        for (int i = 0; i < 5; ++i) {
            audio.PlaySound2D("Three", 0.1f);
            audio.PlaySound("Three", glm::vec3(0.0f), 0.1f);
        }
        // The next number shows whether anything was drawn: it equals the fresh source's first
        // number only if the requests left the sequence alone.
        return world.GetRandom().Range(0, 1 << 30);
    };
    const int untouched = Engine::Random(99).Range(0, 1 << 30);

    // Run first with effects on, to prove that the method notices a draw at all; without this the
    // check with effects off could pass for no reason.
    EXPECT_NE(drawsAfterRequests(true), untouched);
    audio.StopMusic();
    Listen(1.1f);  // the effects of the check above end

    EXPECT_EQ(drawsAfterRequests(false), untouched);
    EXPECT_EQ(world.FindByName("One shot audio"), nullptr);
    EXPECT_FLOAT_EQ(ListenRms(0.2f), 0.0f);
}

TEST_F(AudioManagerTest, TurnActiveSilencesEverythingAndComesBackAtFullVolume) {
    AudioManager& audio = MakeAudioManager({{"Tone", {Tone(660.0f, 3.0f)}}});
    audio.PlayMusic(Tone(440.0f), 0.0f, true);
    audio.PlaySound2D("Tone");
    // Tones of different pitch add by power, so the level is the root of the summed squares: the
    // root of two times one tone, not double.
    const float both = kSineRms * 1.41421356f;  // two tones of different pitch
    EXPECT_NEAR(ListenRms(0.2f), both, 0.02f);

    audio.ChangeVolumePercent(0.4f);
    audio.TurnActive(false);
    // Silence comes from the volume going to zero. The two switches stay on and their stored
    // values stay 1, so the mute does not carry over into the next run.
    EXPECT_FLOAT_EQ(audio.MusicVolumePercent(), 0.0f);
    Listen(0.05f);
    EXPECT_NEAR(ListenRms(0.2f), 0.0f, 0.005f);
    EXPECT_TRUE(audio.MusicActive());
    EXPECT_TRUE(audio.SfxActive());
    auto stored = StoredSettings();
    EXPECT_EQ(stored.GetInt(AudioManager::MusicOnKey, -1), 1);
    EXPECT_EQ(stored.GetInt(AudioManager::SfxOnKey, -1), 1);

    audio.TurnActive(true);
    // Turning back on sets the full volume and does not return to the 0.4 chosen before the mute.
    EXPECT_FLOAT_EQ(audio.MusicVolumePercent(), 1.0f);
    Listen(0.05f);
    // Both sounds were running muted and are heard again, at the levels they had.
    EXPECT_NEAR(ListenRms(0.2f), both, 0.02f);
}

TEST_F(AudioManagerTest, PlayMusicCrossfadesFromTheOldPlayerToTheNewOne) {
    AudioManager& audio = MakeAudioManager();
    audio.PlayMusic(Tone(440.0f), 0.0f, true);
    EXPECT_EQ(audio.ActiveMusicSourceIndex(), 1) << "the first track plays on the second player";
    EXPECT_FLOAT_EQ(audio.MusicSource(1)->Player().Volume(), 1.0f);
    Listen(0.5f);

    // The new track lasts three seconds without looping, which outlives the two-second fade; a
    // shorter one would end before the last checks.
    audio.PlayMusic(Tone(660.0f, 3.0f), 2.0f, false);
    EXPECT_EQ(audio.ActiveMusicSourceIndex(), 0);
    Engine::AudioPlayer& incoming = audio.MusicSource(0)->Player();
    Engine::AudioPlayer& outgoing = audio.MusicSource(1)->Player();
    EXPECT_FALSE(incoming.Loop());
    Listen(1.0f);
    // Halfway through the fade both players stand at 0.5, so the volumes move in a straight line
    // and add up to 1.
    EXPECT_NEAR(incoming.Volume(), 0.5f, 0.02f);
    EXPECT_NEAR(outgoing.Volume(), 0.5f, 0.02f);
    // Now 2.1 seconds in, just past the end of the fade, so both volumes must have reached their
    // final values exactly.
    Listen(1.1f);
    EXPECT_FLOAT_EQ(incoming.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(outgoing.Volume(), 0.0f);
    EXPECT_TRUE(outgoing.IsPlaying()) << "the old track plays on, silent";
}

// A skill's blast as the bank describes it: played at its own level, the music dipping under it.
TEST_F(AudioManagerTest, AnEffectThatDucksTheMusicPlaysAtItsLevelAndTheMusicComesBackAfterIt) {
    const Engine::AudioClip tone = Tone(880.0f, 0.5f);
    // The function given to the clip captures these samples by copy, so it stays valid however
    // late the clip calls for them.
    std::vector<float> samples = tone.FloatSamples();
    const auto blast = Engine::AudioClip::Pending(
        "Blast 1", samples.size(), AudioTesting::kRate, [samples] { return samples; },
        Engine::AudioClip::Voicing{"Blast", 90, 1, 0.5f, 1.0f});
    AudioManager& audio = MakeAudioManager({{"Blast", {blast}}});
    audio.PlayMusic(Tone(440.0f), 0.0f, true);
    Listen(0.2f);
    // Taken after PlayMusic, since that call changes which player is the active one.
    Engine::AudioPlayer& music = audio.MusicSource(audio.ActiveMusicSourceIndex())->Player();

    audio.PlaySound2D("Blast");
    Listen(0.1f);
    EXPECT_NEAR(music.Volume(), AudioManager::MusicDuckGain, 0.01f);
    // The blast and the music differ in pitch, so their levels of 0.5 and the duck gain combine as
    // the root of the summed squares. The window covers 0.1 to 0.3 seconds of a blast lasting 0.5,
    // with the dip already complete.
    EXPECT_NEAR(AudioTest::Rms(Listen(0.2f)),
                kSineRms * std::sqrt(0.5f * 0.5f + AudioManager::MusicDuckGain * AudioManager::MusicDuckGain), 0.02f)
        << "the blast at half the master volume over the ducked music";
    // This ends 1.3 seconds after the blast began, long after its end, so the music has had time
    // to rise all the way back.
    Listen(1.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
}

}  // namespace
