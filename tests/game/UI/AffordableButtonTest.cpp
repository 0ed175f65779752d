#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/AffordableButton.h"
#include "tests/game/Audio/AudioWorld.h"

namespace {

using AudioTesting::kSineRms;
using AudioTesting::Tone;

// A tap on what cannot be bought is heard: the bank's "Denied" clip, not the click.
struct AffordableButtonSound : AudioTesting::AudioWorld {};

TEST_F(AffordableButtonSound, ADenialPlaysTheDeniedClipAndNothingElse) {
    MakeAudioManager({{"ButtonClick", {Tone(880.0f, 0.5f)}}, {"Denied", {Tone(220.0f, 0.5f)}}});
    Engine::SceneObject& object = world.CreateObject("BuyButton");
    object.AddComponent<Engine::RectTransform>();
    auto& button = object.AddComponent<Engine::Button>();
    auto& look = UI::AffordableButton::Of(button, nullptr);
    Listen(AudioTesting::kFrame);
    EXPECT_FLOAT_EQ(ListenRms(0.1f), 0.0f);
    look.Deny();
    const auto samples = Listen(0.2f);
    EXPECT_NEAR(AudioTest::Rms(samples), kSineRms, 0.02f);
    // 220 Hz over 0.2 s rises through zero about 44 times; the click's 880 Hz would give 176.
    EXPECT_NEAR(AudioTest::RisingCrossings(samples), 44, 4);
}

}  // namespace
