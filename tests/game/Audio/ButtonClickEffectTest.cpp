/*
 * Clicks a button that carries the effect and checks the two answers it gives, a light haptic tap
 * and the click sound. The fixture builds the sound library with its one group before the button,
 * then the tests read the haptics counters of the world and the level of the loopback sound.
 */
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "game/Audio/ButtonClickEffect.h"
#include "tests/game/Audio/AudioWorld.h"

namespace {

using AudioTesting::kSineRms;
using AudioTesting::Tone;

struct ButtonClickEffectTest : AudioTesting::AudioWorld {
    Audio::AudioManager* audio = nullptr;
    Engine::Button* button = nullptr;

    void SetUp() override {
        audio = &MakeAudioManager({{"ButtonClick", {Tone(440.0f, 0.5f)}}});
        Engine::SceneObject& object = world.CreateObject("PlayButton");
        button = &object.AddComponent<Engine::Button>();
        object.AddComponent<UI::ButtonClickEffect>();
    }

    Engine::Haptics& Haptics() { return world.Global<Engine::Haptics>(); }
};

TEST_F(ButtonClickEffectTest, EveryClickTapsLightlyAndPlaysTheClickSound) {
    button->Click();
    EXPECT_EQ(Haptics().Count(Engine::Haptics::Kind::Light), 1);
    EXPECT_EQ(Haptics().TotalCount(), 1);
    EXPECT_NEAR(ListenRms(0.2f), kSineRms, 0.02f);

    // The click lasts 0.5 s and 0.2 s of it has been heard. Another 0.4 s runs it out, so the
    // silence measured below cannot be spoiled by its tail.
    Listen(0.4f);
    audio->SetSfxActive(false);
    button->Click();
    EXPECT_EQ(Haptics().Count(Engine::Haptics::Kind::Light), 2) << "the tap does not depend on the sound";
    EXPECT_FLOAT_EQ(ListenRms(0.2f), 0.0f);
}

TEST_F(ButtonClickEffectTest, RemovedEffectNoLongerReactsAndAButtonlessOneIsReported) {
    world.Destroy(*button->Object().GetComponent<UI::ButtonClickEffect>());
    // One frame lets the world carry out the removal before the click.
    Listen(AudioTesting::kFrame);
    button->Click();
    EXPECT_EQ(Haptics().TotalCount(), 0);

    Engine::Log::Capture log;
    world.CreateObject("Label").AddComponent<UI::ButtonClickEffect>();
    EXPECT_TRUE(log.Contains("Label"));
}

}  // namespace
