#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/render/SceneRenderers.h"
#include "engine/ui/Image.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/FireworkManager.h"
#include "game/Core/Player.h"
#include "game/UI/Popups/ConfirmPopup.h"
#include "game/UI/Popups/LosePopup.h"
#include "game/UI/Popups/WinPopup.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/UI/LevelScreensFixture.h"
#include "tests/game/UI/ScreenWorld.h"

namespace {

using Core::GameState;
using UI::Popups::WinPopup;

// The end screens of the shipped level 3, reached from its fight.
struct EndScreens : ScreenTesting::LevelScreensTest {
    // Set by Fight and tied to the level it opened; after TearDown and SetUp it must not be used
    // until Fight has run again.
    Core::EnemyManager* enemy = nullptr;

    // The money is restored before the level opens, so the level starts from that sum. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Fight(int money) {
        Money().RestoreState({money});
        OpenLevel(3, GameState::Start);
        Press(Child<Engine::Button>(*Named("StartScreen"), "FightButton"));
        ASSERT_EQ(Game().State(), GameState::Playing);
        enemy = Find<Core::EnemyManager>();
        ASSERT_NE(enemy, nullptr);
    }

    static void Kill(Core::Damageables::Damageable& d) { d.TakeDamage(1.0e7f); }

    // Destroys buildings, then units, until the enemy side counts `stars` stars.
    void DestroyUntil(int stars) {
        // Killing may change the enemy's own lists, so the loop walks its own list of references
        // and tests each one before use.
        std::vector<Engine::Ref<Core::Damageables::Damageable>> targets;
        for (auto& b : enemy->Buildings()) targets.emplace_back(b.Get());
        targets.insert(targets.end(), enemy->Units().begin(), enemy->Units().end());
        for (auto& target : targets) {
            // The count is checked before each kill, so the loop stops as soon as the wanted
            // number is reached. The final ASSERT catches a count that jumped past it or never got
            // there.
            if (enemy->Stars() >= stars) break;
            if (target && !target->Dead()) Kill(*target);
            Step();
        }
        ASSERT_EQ(enemy->Stars(), stars);
    }

    // Everything of the enemy dies: the player side wins and pays the reward.
    void WipeOut() {
        // Here the kills happen with no frame between them; the win is then given up to five
        // frames to arrive.
        std::vector<Engine::Ref<Core::Damageables::Damageable>> all(enemy->Units().begin(), enemy->Units().end());
        for (auto& b : enemy->Buildings()) all.emplace_back(b.Get());
        for (auto& d : all) {
            if (d && !d->Dead()) Kill(*d);
        }
        for (int i = 0; i < 5 && Game().State() != GameState::Win; ++i) Step();
        ASSERT_EQ(Game().State(), GameState::Win);
        Step();  // the win screen's first frame
    }

    WinPopup* Win() const { return world->FindObjectOfType<WinPopup>(true); }
    // The confirmation popup once it is open and has settled, or nullptr.
    UI::Popups::ConfirmPopup* Confirmation() {
        for (int frame = 0; frame < 600 && !Find<UI::Popups::ConfirmPopup>(); ++frame)
            Step();  // the popup list loads off the main thread
        auto* popup = Find<UI::Popups::ConfirmPopup>();
        if (popup) StepSeconds(0.3f);
        return popup;
    }
    // Editor values of a screen placed in the scene, set before it is first shown.
    static void SetFields(Engine::Component& component, const nlohmann::json& fields) {
        Engine::ReadContext ctx;
        ctx.file = "test";
        Engine::JsonFieldReader reader(fields, ctx);
        component.VisitFields(reader);
        for (auto& resolve : ctx.deferred) resolve();
    }
    std::vector<bool> StarsShown() const {
        std::vector<bool> shown;
        for (const char* slot : {"StarSlot1", "StarSlot2", "StarSlot3"}) {
            shown.push_back(Child(*Child(Win()->Object(), slot), "Star")->ActiveSelf());
        }
        return shown;
    }
    int ShownMoney() const { return std::stoi(TextOf(Child<Engine::Text>(Win()->Object(), "Money"))); }
    int CoinsInFlight() const {
        int coins = 0;
        for (Engine::Transform* child : Child(Win()->Object(), "Coin")->GetTransform().Children()) {
            coins += child->Object().IsPendingDestroy() ? 0 : 1;
        }
        return coins;
    }
};

TEST_F(EndScreens, WithOneStarOfThreeTheFirstShowsAtOnceAndTheOthersStayHiddenAtTheirSteps) {
    Fight(0);
    DestroyUntil(1);
    // The win is set by hand because wiping out the enemy would raise the count to three stars.
    Game().SetState(GameState::Win);
    Step();
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, false, false}));
    StepSeconds(0.7f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, false, false})) << "the earned star stands after the 0.7 s step";
    StepSeconds(0.7f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, false, false}));
    // By now 2.4 s have passed, well beyond the steps of the second and third star at 0.7 s and
    // 1.4 s.
    StepSeconds(1.0f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(EndScreens, ThreeStarsComeOneEverySevenTenthsOfASecond) {
    Fight(0);
    WipeOut();
    ASSERT_EQ(enemy->Stars(), 3);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, false, false}));
    // WipeOut has already run the screen's first frame, so this ends one frame short of 0.7 s. The
    // three frames that follow cross the deadline with room for rounding.
    StepSeconds(0.7f - 2 * Frame);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, false, false}));
    Step(3);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, false}));
    StepSeconds(0.7f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, true}));
}

TEST_F(EndScreens, TheMoneyCountsUpOneSecondAfterTheFirstCoinWhateverTheSpawnDelay) {
    // With five coins the last one leaves 4 * 0.05 = 0.2 s or 4 * 0.6 = 2.4 s after the first, yet
    // the count must begin at 1 s in both runs.
    for (float spawnDelay : {0.05f, 0.6f}) {
        SCOPED_TRACE(spawnDelay);
        Fight(200);
        // The fields must be set before the win, because the first coin leaves as soon as the
        // screen opens.
        SetFields(*Win(), {{"coinCount", 5}, {"spawnDelay", spawnDelay}});
        WipeOut();
        const int reward = Find<Core::Player>()->MoneyOnLevel();
        ASSERT_GT(reward, 0);
        // The reward is paid in full at once; the label alone lags behind and still shows the old
        // sum.
        EXPECT_EQ(Money().Money(), 200 + reward);
        EXPECT_EQ(Win()->StartingMoney(), 200);
        EXPECT_EQ(ShownMoney(), 200);
        EXPECT_EQ(CoinsInFlight(), 1) << "the first coin leaves at once";

        // The first coin left before the screen's first frame, one frame ago.
        StepSeconds(1.0f - 2 * Frame);
        EXPECT_EQ(ShownMoney(), 200) << "no count before the first coin has arrived";
        EXPECT_GE(CoinsInFlight(), 1);
        // The first coin's age goes from one frame under 1 s to one frame over it, so the start of
        // the count lies between these two checks.
        Step(2);
        EXPECT_GT(ShownMoney(), 200) << "the count-up has begun";
        StepSeconds(2.5f);
        EXPECT_EQ(ShownMoney(), 200 + reward);
        StepSeconds(5 * 0.6f);
        EXPECT_EQ(CoinsInFlight(), 0) << "every coin is gone once it has arrived";
        TearDown();
        SetUp();
    }
}

// The win screen played into a loopback device: each coin ticks as it reaches the counter.
struct EndScreensHeard : EndScreens {
    std::shared_ptr<Engine::AudioDevice> device = Engine::AudioDevice::OpenLoopback(48000, 1);
    void BeforeServices() override { Audio::GameAudio::UseDevice(*world, device); }
    // The game's sound services, made after the game's own as the game does.
    void SetUp() override {
        EndScreens::SetUp();
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/audio/AudioServices.json"));
    }
    // The level of what the last `seconds` of play sounded.
    float Heard(float seconds) {
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        std::vector<float> samples;
        for (int i = 0; i < frames; ++i) {
            Step();
            const auto chunk = device->Render(800);
            samples.insert(samples.end(), chunk.begin(), chunk.end());
        }
        return AudioTest::Rms(samples);
    }
};

TEST_F(EndScreensHeard, EachCoinTicksAsItReachesTheMoneyCounter) {
    Fight(200);
    SetFields(*Win(), {{"coinCount", 3}, {"spawnDelay", 0.6f}});
    WipeOut();
    device->Render(48000 * 3);  // what sounded up to the win screen, the stinger with it
    // The coins land 1.0, 1.6 and 2.2 s after the first left, one frame before the screen;
    // listened to in 0.1 s around the last two, and in the quiet between.
    const float secondLands = 1.6f - Frame, thirdLands = 2.2f - Frame;
    Heard(secondLands - 0.25f - Frame);
    const float between = Heard(0.2f);
    const float atSecond = Heard(0.1f);
    Heard(thirdLands - secondLands - 0.1f);
    const float atThird = Heard(0.1f);
    EXPECT_LT(between, 0.002f);
    EXPECT_GT(atSecond, 0.01f);
    EXPECT_GT(atThird, 0.01f);
}

TEST_F(EndScreens, NoCoinsNoCountAndANilRewardEndsOnTheSameNumber) {
    struct Case {
        int coins;
        bool wipeOut;  // false: a win by the state alone, with no reward paid
    };
    for (const Case c : {Case{0, true}, Case{3, false}}) {
        SCOPED_TRACE(c.coins);
        Fight(300);
        SetFields(*Win(), {{"coinCount", c.coins}});
        int raised = 0;
        Win()->OnFirstCoinAnimated.Subscribe([&raised] { ++raised; });
        if (c.wipeOut) {
            WipeOut();
        } else {
            Game().SetState(GameState::Win);
            Step();
        }
        const int starting = Win()->StartingMoney();
        EXPECT_EQ(ShownMoney(), starting);
        EXPECT_EQ(CoinsInFlight(), c.coins > 0 ? 1 : 0);
        StepSeconds(4.0f);
        EXPECT_EQ(raised, c.coins > 0 ? 1 : 0);
        EXPECT_EQ(ShownMoney(), c.wipeOut ? starting : Money().Money());
        if (!c.wipeOut) {
            EXPECT_EQ(starting, 300) << "nothing earned: the count starts and ends on the same number";
        }
        TearDown();
        SetUp();
    }
}

// A finger tapping away at the battle as it ends meets the end screen: the screen takes taps
// only once it has settled, and the replay, which gives up the way on, asks first.
TEST_F(EndScreens, TheWinScreenTakesTapsOnceSettledAndItsReplayAsksFirst) {
    Fight(0);
    WipeOut();
    EXPECT_EQ(Game().CurrentLevel(), 4);
    Press(Win()->ReplayButton());
    Press(Win()->NextButton());
    EXPECT_EQ(Game().State(), GameState::Win) << "taps as the screen appears do nothing";
    StepSeconds(0.5f);

    Press(Win()->ReplayButton());
    EXPECT_EQ(Game().State(), GameState::Win);
    UI::Popups::ConfirmPopup* ask = Confirmation();
    ASSERT_NE(ask, nullptr) << "the replay asks";
    EXPECT_EQ(ask->QuestionText(), "Replay this level instead of going on?");
    Press(ask->CancelButton());
    Step();
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_EQ(Game().State(), GameState::Win);
    EXPECT_EQ(Game().CurrentLevel(), 4);

    Press(Win()->ReplayButton());
    ask = Confirmation();
    ASSERT_NE(ask, nullptr);
    Press(ask->ConfirmButton());
    EXPECT_EQ(Game().State(), GameState::Loading);
    EXPECT_EQ(Game().CurrentLevel(), 3) << "the level just won again";
    EXPECT_FALSE(Win()->Object().ActiveSelf());

    TearDown();
    SetUp();
    Fight(0);
    WipeOut();
    StepSeconds(0.5f);
    Press(Win()->NextButton());
    EXPECT_EQ(Game().State(), GameState::Loading) << "next does not ask";
    EXPECT_EQ(Game().CurrentLevel(), 4);
}

// Held on the field where the replay button comes up, lifted once the screen has settled.
TEST_F(EndScreens, AFingerHeldAsTheBaseFallsPressesNothingOnTheWinScreen) {
    Fight(0);
    const glm::vec2 replay =
        Win()->ReplayButton()->Object().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    auto& input = Engine::Input::Of(*world);
    input.FeedFingerDown(0, replay);
    Step();
    WipeOut();
    StepSeconds(1.0f);
    input.FeedFingerUp(0, replay);
    Step();
    StepSeconds(0.3f);
    EXPECT_TRUE(Win()->Object().ActiveSelf());
    EXPECT_EQ(Confirmation(), nullptr);

    input.FeedFingerDown(0, replay);  // where it was held: the replay button is there
    Step();
    input.FeedFingerUp(0, replay);
    Step();
    EXPECT_NE(Confirmation(), nullptr);
}

TEST_F(EndScreens, TheLoseScreenTakesTapsOnceSettledAndItsRetryDoesNotAsk) {
    Fight(0);
    Game().SetState(GameState::Lose);
    Step();
    Engine::Ref<UI::Popups::LosePopup> lose(Find<UI::Popups::LosePopup>());
    ASSERT_TRUE(lose);
    Press(lose->RetryButton());
    EXPECT_EQ(Game().State(), GameState::Lose) << "a tap as the screen appears does nothing";
    StepSeconds(0.5f);
    Press(lose->RetryButton());
    EXPECT_EQ(Game().State(), GameState::Loading);
    EXPECT_EQ(Game().CurrentLevel(), 3);
    // Hidden, or already gone with the level scene that the retry replaced.
    EXPECT_TRUE(!lose || !lose->Object().ActiveSelf());
}

// The fireworks of the shipped level 3, opened through the game's own level load (which
// drops the state listeners of the scene that went), then fought to a win or a loss.
struct LoadedLevelFireworks : GameTesting::ScreenWorld {
    std::vector<Engine::ParticleEffect*> fireworks;

    void FightLevel3() {
        BootToLoadedLevel(3);
        PlayFromLoadingScreen();
        Engine::SceneObject* holder = world->FindByName("Fireworks");
        ASSERT_NE(holder, nullptr);
        fireworks = holder->GetComponentsInChildren<Engine::ParticleEffect>(true);
        ASSERT_EQ(fireworks.size(), 5u);
    }
    int Lit() const {
        int count = 0;
        for (auto* f : fireworks) count += f->Object().ActiveSelf() && f->IsPlaying() ? 1 : 0;
        return count;
    }
    void WipeOutTheEnemy() {
        auto& enemy = *world->FindObjectOfType<Core::EnemyManager>();
        std::vector<Engine::Ref<Core::Damageables::Damageable>> all(enemy.Units().begin(), enemy.Units().end());
        for (auto& b : enemy.Buildings()) all.emplace_back(b.Get());
        for (auto& d : all) {
            if (d && !d->Dead()) d->TakeDamage(1.0e7f);
        }
    }
};

TEST_F(LoadedLevelFireworks, GoOffOneByOneOnAWinOnly) {
    FightLevel3();
    EXPECT_EQ(Lit(), 0);
    Game().SetState(GameState::Lose);
    Step(60);
    EXPECT_EQ(Lit(), 0) << "a loss sets nothing off";

    FightLevel3();
    WipeOutTheEnemy();
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Win; }, 10));
    EXPECT_EQ(Lit(), 1) << "the first goes off with the win";
    Step(24 - 2);
    EXPECT_EQ(Lit(), 1);
    Step(3);
    EXPECT_EQ(Lit(), 2) << "the next 0.4 s later";
    Step(3 * 24);
    EXPECT_EQ(Lit(), 5);
}

}  // namespace
