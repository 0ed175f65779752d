/*
 * Checks the game speed control: stepping within a range, pausing, storing the chosen speed and
 * applying it by game state. Each test gets its own world and a temporary settings folder, so a
 * speed saved by one test can't reach another. Timer() builds a timer the way a level would, and
 * the tests then compare the timer's own chosen speed with the world's time scale, which differ
 * while paused or loading.
 */
#include "game/Utils/GameTimer.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/GameManager.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using Utils::GameTimer;

namespace {

struct GameTimerTest : ::testing::Test {
    Testing::TempFolder settings;
    Engine::World world;

    // The folder is set before any timer exists, because a new timer starts from the stored speed.
    void SetUp() override { Audio::GameAudio::Of(world).UseSettingsFolder(settings.Path()); }

    // Fields are set before the creation step, as a level file does.
    GameTimer& Timer(int minScale, int maxScale) {
        Engine::SceneObject& object = world.CreateObject("Timer");
        // Being inactive holds back the creation step until SetActive(true) below, by which time
        // the range has been read.
        object.SetActive(false);
        auto& timer = object.AddComponent<GameTimer>();
        const Engine::Json fields = {{"minTimeScale", minScale}, {"maxTimeScale", maxScale}};
        Engine::ReadContext context;
        Engine::JsonFieldReader reader(fields, context);
        timer.VisitFields(reader);
        object.SetActive(true);
        return timer;
    }
    float TimeScale() const { return world.GetTime().timeScale; }
};

TEST_F(GameTimerTest, SpeedStepsStayWithinTheRange) {
    // 0.5 is a value no whole-number speed step can give, so any write to the time scale during
    // creation would show.
    world.GetTime().timeScale = 0.5f;
    GameTimer& timer = Timer(1, 3);
    EXPECT_EQ(TimeScale(), 0.5f) << "creating the timer leaves the time scale alone";
    EXPECT_EQ(timer.CurrentTimeScale(), GameTimer::DefaultTimeScale);

    // Pairs of change and expected speed, each starting from the previous result. From 1: +1 gives
    // 2, +1 gives 3, and another +1 is held at 3. Then 3 - 5 = -2 is raised to 1, 0 keeps 1, 1 + 2
    // = 3 and 3 - 1 = 2. The last steps show that the overshoot isn't remembered.
    const std::vector<std::pair<int, int>> steps{{1, 2}, {1, 3}, {1, 3}, {-5, 1}, {0, 1}, {2, 3}, {-1, 2}};
    for (const auto& [change, expected] : steps) {
        timer.ChangeTimeScale(change);
        EXPECT_EQ(timer.CurrentTimeScale(), expected) << "after a change of " << change;
        EXPECT_EQ(TimeScale(), static_cast<float>(expected));
    }
}

TEST_F(GameTimerTest, PauseStopsGameTimeAndResumesAtTheChosenSpeed) {
    GameTimer& timer = Timer(1, 3);
    timer.ChangeTimeScale(1);
    auto& box = world.CreateObject("Box");
    // The tween would lift the box off y 0 as soon as any game time passed, so it shows whether
    // tweens follow the paused clock.
    Engine::Tweens::DoMoveY(box.GetTransform(), 10.0f, 10.0f);

    timer.SwitchPaused(true);
    EXPECT_TRUE(timer.Paused());
    EXPECT_EQ(TimeScale(), 0.0f);
    const double before = world.GetTime().time;
    Testing::StepFrames(world, 30);
    EXPECT_EQ(world.GetTime().time, before);
    EXPECT_EQ(box.GetTransform().Position().y, 0.0f) << "tweens wait too";

    timer.SwitchPaused(false);
    EXPECT_FALSE(timer.Paused());
    EXPECT_EQ(TimeScale(), 2.0f);
    Testing::StepFrames(world, 30);
    // The start time was read during the pause, so only the frames after the resume count: 0.5 s
    // of frames x 2 = 1.0 s of game time.
    EXPECT_NEAR(world.GetTime().time - before, 1.0, 1e-4) << "half a second of frames at double speed";
}

TEST_F(GameTimerTest, ASpeedChosenWhilePausedWaitsForTheResume) {
    GameTimer& timer = Timer(1, 3);
    timer.SwitchPaused(true);
    timer.ChangeTimeScale(1);
    EXPECT_EQ(TimeScale(), 0.0f) << "the game stays paused";
    EXPECT_TRUE(timer.Paused());
    EXPECT_EQ(timer.CurrentTimeScale(), 2);
    const double before = world.GetTime().time;
    Testing::StepFrames(world, 30);
    EXPECT_EQ(world.GetTime().time, before);

    timer.SwitchPaused(false);
    EXPECT_EQ(TimeScale(), 2.0f) << "the stored speed applies on resume";
}

// The chosen speed is the player's: a timer made later, as the next level or the next run of
// the game makes it, starts with it, and a battle starts at it while loads run at 1x.
TEST_F(GameTimerTest, TheChosenSpeedIsStoredAndEveryLaterTimerPlaysBattlesAtIt) {
    GameTimer& first = Timer(1, 3);
    first.ChangeTimeScale(1);
    // A separate store opened on the folder finds the 2 while the timer is still alive, so the
    // speed has to be saved at the change itself.
    EXPECT_EQ(Engine::SettingsStore(settings.Path()).GetInt(GameTimer::SpeedKey), 2);

    world.Scenes().SetSceneList({"scenes/Level1.json"});
    Core::GameManager& game = Core::GameManager::Instance();
    GameTimer& next = Timer(1, 3);
    EXPECT_EQ(next.CurrentTimeScale(), 2);
    game.SetState(Core::GameState::Loading);
    EXPECT_EQ(TimeScale(), 1.0f) << "a load runs at normal speed";
    game.SetState(Core::GameState::Start);
    EXPECT_EQ(TimeScale(), 1.0f);
    game.SetState(Core::GameState::Playing);
    EXPECT_EQ(TimeScale(), 2.0f) << "the battle at the chosen speed";

    Engine::SettingsStore stored(settings.Path());
    stored.SetInt(GameTimer::SpeedKey, 7);
    ASSERT_TRUE(stored.Save());
    // Pointing the world at the folder again makes it take up the 7 that another store wrote
    // there; the next timer then limits 7 to its maximum of 3.
    Audio::GameAudio::Of(world).UseSettingsFolder(settings.Path());
    EXPECT_EQ(Timer(1, 3).CurrentTimeScale(), 3) << "a stored speed outside the range is brought into it";
}

TEST_F(GameTimerTest, ARangeThatCannotHoldASpeedIsMendedWithAWarning) {
    // The capture has to start before the timer is made, as the warning is expected from its
    // creation, before any speed change.
    Engine::Log::Capture log;
    // The minimum is below zero and the maximum below the minimum. Both the -10 and the +10 end at
    // 0, so the mended range holds 0 alone.
    GameTimer& timer = Timer(-2, -5);
    EXPECT_TRUE(log.Contains("GameTimer"));
    timer.ChangeTimeScale(-10);
    EXPECT_EQ(TimeScale(), 0.0f) << "never a negative time scale";
    timer.ChangeTimeScale(10);
    EXPECT_EQ(TimeScale(), 0.0f);
}

}  // namespace
