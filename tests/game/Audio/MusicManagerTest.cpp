/*
 * Drives the game through its states and checks which music track plays, from where and how loud.
 * The music manager reacts to state changes and plays through the audio manager's two music
 * sources, one active and one idle, swapping them when a track starts. The tests read the players
 * directly and also measure the rendered sound, where the level shows the fade and the count of
 * rising zero crossings shows which tone is heard. Time moves only while a test listens.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/Audio/MusicManager.h"
#include "game/Core/GameManager.h"
#include "tests/game/Audio/AudioWorld.h"

namespace {

using Audio::AudioManager;
using Audio::MusicManager;
using AudioTesting::kSineRms;
using AudioTesting::Tone;
using Core::GameState;

struct MusicManagerTest : AudioTesting::AudioWorld {
    // Steady tones, so the level of each frame shows the volume of the fade.
    Engine::AudioClip menu = Tone(440.0f);
    // Its pitch differs from the menu's, so counting crossings tells the two apart: a quarter of a
    // second holds 165 periods of this tone and 110 of the other.
    Engine::AudioClip battle = Tone(660.0f);
    AudioManager* audio = nullptr;
    MusicManager* music = nullptr;
    Core::GameManager* game = nullptr;

    // The scene list is set before the game manager is asked for, and the audio manager exists
    // before the music manager. The music object stays inactive until its tracks are set, so it
    // wakes up with both of them.
    void SetUp() override {
        world.Scenes().SetSceneList({"scenes/Level1.json"});
        game = &Core::GameManager::Instance();
        audio = &MakeAudioManager();
        Engine::SceneObject& object = world.CreateObject("MusicManager");
        object.SetActive(false);
        music = &object.AddComponent<MusicManager>();
        music->SetTracks(menu, battle);
        object.SetActive(true);
    }

    // Looks the index up on every call, so after a switch it gives the new player. A reference
    // kept from before the switch would then be the idle one.
    Engine::AudioPlayer& ActivePlayer() { return audio->MusicSource(audio->ActiveMusicSourceIndex())->Player(); }
    // The sources are numbered 0 and 1, so 1 minus the active index is the other one.
    Engine::AudioPlayer& IdlePlayer() { return audio->MusicSource(1 - audio->ActiveMusicSourceIndex())->Player(); }
};

TEST_F(MusicManagerTest, StartThenPlayingSwitchesToTheBattleTrackFadingInOverOneSecond) {
    game->SetState(GameState::Start);
    EXPECT_EQ(ActivePlayer().Clip().Id(), menu.Id());
    EXPECT_TRUE(ActivePlayer().Loop());
    // Longer than the fade of one second, so the level measured next is the full one.
    Listen(1.5f);
    EXPECT_NEAR(AudioTest::Rms(Listen(0.2f)), kSineRms, 0.01f);

    game->SetState(GameState::Playing);
    EXPECT_EQ(ActivePlayer().Clip().Id(), battle.Id());
    EXPECT_NEAR(ActivePlayer().Time(), 0.0f, 0.01f) << "from its beginning";
    EXPECT_FALSE(IdlePlayer().IsPlaying()) << "the menu track is stopped";

    // The fade's first step runs at once with the frame time: after n frames it stands at n + 1.
    for (int frames : {15, 30, 45}) {
        SCOPED_TRACE(testing::Message() << "after " << frames << " frames");
        // Each pass renders 15 more frames, so the loop's number is the total since the switch.
        // After 15 frames the volume should be 16 / 60, about 0.267.
        const std::vector<float> samples = Listen(15 / 60.0f);
        const float expected = (frames + 1) / 60.0f;
        EXPECT_NEAR(ActivePlayer().Volume(), expected, 0.002f);
        // The volume climbs during the chunk, so only its last frame can be compared with the
        // volume the player has now.
        const std::vector<float> lastFrame(samples.end() - AudioTesting::kSamplesPerFrame, samples.end());
        EXPECT_NEAR(AudioTest::Rms(lastFrame), kSineRms * expected, 0.02f);
        EXPECT_NEAR(AudioTest::RisingCrossings(samples), 660 / 4, 3) << "the battle track";
    }
    // Brings the total to 60 frames, where the fade has reached its end; the volume must then stop
    // at 1 and stay there.
    Listen(15 / 60.0f);
    EXPECT_FLOAT_EQ(ActivePlayer().Volume(), 1.0f);
    EXPECT_NEAR(AudioTest::Rms(Listen(0.5f)), kSineRms, 0.01f);
    EXPECT_FLOAT_EQ(ActivePlayer().Volume(), 1.0f);
}

TEST_F(MusicManagerTest, EachStateStartsItsTrackOrKeepsTheOneThatPlays) {
    struct Step {
        GameState state;
        const Engine::AudioClip* track;  // null: the track that plays goes on, or stops
        // Only looked at when the track is null.
        bool stops = false;
    };
    // The order matters, since each step starts from what the one before left. Loading comes after
    // Win and after Lose, where the music is already silent and has to stay as it is; None comes
    // while the menu track plays and must not disturb it.
    const Step steps[] = {
        {GameState::FirstTutorialStart, &menu},
        {GameState::FirstTutorialGame, &battle},
        {GameState::Win, nullptr, true},
        {GameState::Loading, nullptr},
        {GameState::SecondTutorialStart, &menu},
        {GameState::Playing, &battle},
        {GameState::Lose, nullptr, true},
        {GameState::Loading, nullptr},
        {GameState::Start, &menu},
        {GameState::None, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(step.state));
        const std::uint64_t playing = ActivePlayer().Clip().Id();
        const int index = audio->ActiveMusicSourceIndex();
        const float time = ActivePlayer().Time();
        game->SetState(step.state);
        if (step.track) {
            // A new track goes to the source that was idle, so the index has to change with every
            // start.
            EXPECT_NE(audio->ActiveMusicSourceIndex(), index);
            EXPECT_EQ(ActivePlayer().Clip().Id(), step.track->Id());
            EXPECT_NEAR(ActivePlayer().Time(), 0.0f, 0.01f);
            EXPECT_TRUE(ActivePlayer().IsPlaying());
            EXPECT_FALSE(IdlePlayer().IsPlaying());
        } else if (step.stops) {
            EXPECT_FALSE(ActivePlayer().IsPlaying());
            EXPECT_FALSE(IdlePlayer().IsPlaying());
        } else {
            EXPECT_EQ(audio->ActiveMusicSourceIndex(), index);
            EXPECT_EQ(ActivePlayer().Clip().Id(), playing);
            // Changing the state does not step the world, so a track that was left alone stands at
            // the same time, while a restarted one would be back at zero.
            EXPECT_NEAR(ActivePlayer().Time(), time, 0.01f);
        }
        // Moves the track well away from zero, so a restart in the next step would show. It is
        // also shorter than the fade, so the next change arrives while the volume is still rising.
        Listen(0.3f);
    }
}

TEST(MusicManagerStinger, AWinOrALossStopsTheBattleMusicAndPlaysItsStinger) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // A rig of its own for each outcome, so the loss does not start from the state the win
        // left behind.
        AudioTesting::AudioRig rig;
        rig.world.Scenes().SetSceneList({"scenes/Level1.json"});
        Core::GameManager& game = Core::GameManager::Instance();
        AudioManager& audio = rig.MakeAudioManager({{MusicManager::WinStingerName, {Tone(880.0f, 0.5f)}},
                                                    {MusicManager::LoseStingerName, {Tone(220.0f, 0.5f)}}});
        Engine::SceneObject& object = rig.world.CreateObject("MusicManager");
        object.SetActive(false);
        object.AddComponent<MusicManager>().SetTracks(Tone(440.0f), Tone(660.0f));
        object.SetActive(true);
        game.SetState(GameState::Playing);
        rig.Listen(1.2f);

        game.SetState(won ? GameState::Win : GameState::Lose);
        // Half the length of a stinger, so it sounds throughout. Were the battle track still
        // playing at full volume, the level would be about 1.41 times as high and the check would
        // fail.
        const std::vector<float> heard = rig.Listen(0.25f);
        EXPECT_NEAR(AudioTest::Rms(heard), kSineRms, 0.02f) << "the stinger alone";
        EXPECT_NEAR(AudioTest::RisingCrossings(heard), (won ? 880 : 220) / 4, 3);
        EXPECT_FALSE(audio.MusicSource(audio.ActiveMusicSourceIndex())->Player().IsPlaying());
    }
}

TEST_F(MusicManagerTest, WithMusicOffNoStateStartsATrack) {
    music->SetMusicOn(false);
    // These states start a track when the music is on, as the tests above show.
    for (GameState state : {GameState::Start, GameState::Playing, GameState::FirstTutorialStart}) {
        game->SetState(state);
    }
    EXPECT_FALSE(audio->MusicSource(0)->Player().IsPlaying());
    EXPECT_FALSE(audio->MusicSource(1)->Player().IsPlaying());
    EXPECT_FLOAT_EQ(ListenRms(0.2f), 0.0f);
}

TEST_F(MusicManagerTest, ARemovedMusicManagerNoLongerListens) {
    // The object is destroyed at once rather than at a later step, because the state changes on
    // the very next line.
    world.DestroyImmediate(music->Object());
    game->SetState(GameState::Start);
    EXPECT_FALSE(audio->MusicSource(0)->Player().IsPlaying());
    EXPECT_FALSE(audio->MusicSource(1)->Player().IsPlaying());
}

}  // namespace
