/*
 * Follows the finger of the spawn hint as it slides between two ends, and the trail image it fills
 * on the way. The fixture builds both from a small template, steps the world and reads the
 * finger's position, its sprite and the trail's fill. The sprite marks the phase: the ring while
 * the finger slides, the plain finger while it rests. The tests wait for those changes to find
 * where each slide begins and ends.
 */
#include "game/UI/Tutorial/FirstTutorialFinger.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

// The spawn hint's finger, placed at x -280 with a trail whose template fills from the
// right (origin 1): one-second slides to x 280 with half a second of rest.
struct FirstTutorialFingerTest : ::testing::Test {
    Engine::World world;
    Engine::Image* picture = nullptr;
    Engine::Image* trail = nullptr;
    Engine::SceneObject* finger = nullptr;

    void SetUp() override {
        // The trail is a sibling of the finger, not its child, and is tied to it only through the
        // reference in fillImage. Hiding one therefore does not hide the other through the
        // hierarchy.
        const auto root = Engine::Json::parse(R"({ "name": "Slide", "children": [
          { "id": "trail", "name": "Trail", "components": [
            { "type": "Engine.UI.RectTransform" },
            { "type": "Engine.UI.Image", "fields": { "fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0 } } ] },
          { "name": "Finger", "components": [
            { "type": "Engine.UI.RectTransform", "fields": { "anchoredPosition": [-280, 40] } },
            { "type": "Engine.UI.Image", "fields": { "sprite": "ui/Finger" } },
            { "type": "UI.Tutorial.FirstTutorialFinger", "fields": {
                "fingerDefault": "ui/Finger", "fingerClicked": "ui/Ring", "fingerImage": { "ref": "self" },
                "endX": 280, "moveDuration": 1, "delay": 0.5, "fillImage": { "ref": "trail" } } } ],
            "id": "self" } ] })");
        Engine::SceneObject& slide = Engine::Instantiate(Engine::Template{"templates/test/Slide.json", root});
        for (Engine::Transform* child : slide.GetTransform().Children()) {
            if (child->Object().Name() == "Finger") finger = &child->Object();
            if (child->Object().Name() == "Trail") trail = child->Object().GetComponent<Engine::Image>();
        }
        ASSERT_NE(finger, nullptr);
        picture = finger->GetComponent<Engine::Image>();
    }
    float X() const { return finger->GetComponent<Engine::RectTransform>()->anchoredPosition.x; }
    void Seconds(float s) { Testing::StepSeconds(world, s); }
    // The condition is tested before each step, so one that already holds costs no time. It gives
    // up after 600 frames, ten seconds of world time, and returns false.
    bool StepUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 600 && !condition(); ++frame) world.Step(1.0f / 60.0f);
        return condition();
    }
};

TEST_F(FirstTutorialFingerTest, EachSlideFillsTheTrailFromTheSideTheFingerStartsFrom) {
    Seconds(0.5f);
    // The slide covers 560 units in a second, about 9.3 per frame, so the tolerance allows roughly
    // one frame of error.
    EXPECT_NEAR(X(), 0.0f, 10.0f) << "half way out";
    EXPECT_NEAR(trail->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(picture->sprite.name, "ui/Ring") << "pressed while it slides";
    EXPECT_EQ(trail->fillOrigin, 1) << "the first slide keeps the template's origin";

    // The fill origin flips with each new slide: 1 on the way out, 0 on the way back. Each pass of
    // the loop covers one arrival and the next press, so slides with an even index end at 280 and
    // odd ones at -280.
    const std::vector<int> originAfterSlide{1, 0, 1, 0};
    for (std::size_t slide = 0; slide < originAfterSlide.size(); ++slide) {
        ASSERT_TRUE(StepUntil([this] { return picture->sprite.name == "ui/Finger"; })) << "slide " << slide + 1;
        EXPECT_EQ(trail->fillOrigin, originAfterSlide[slide]) << "after slide " << slide + 1;
        EXPECT_NEAR(X(), slide % 2 == 0 ? 280.0f : -280.0f, 12.0f);
        EXPECT_FLOAT_EQ(finger->GetComponent<Engine::RectTransform>()->anchoredPosition.y, 40.0f);
        // Taken on the frame the finger lifts, so the difference below is the rest alone; 0.02 s
        // is a little over one frame.
        const double lifted = world.GetTime().time;
        ASSERT_TRUE(StepUntil([this] { return picture->sprite.name == "ui/Ring"; })) << "pressed again";
        EXPECT_NEAR(world.GetTime().time - lifted, 0.5, 0.02) << "it rests for the delay";
        EXPECT_FLOAT_EQ(trail->fillAmount, 0.0f) << "each slide starts with an empty trail";
    }
}

TEST_F(FirstTutorialFingerTest, HidingTheFingerHidesItsTrailForGood) {
    Seconds(0.3f);
    finger->SetActive(false);
    EXPECT_FALSE(trail->Object().ActiveInHierarchy());
    const float stopped = X();
    // At an even pace, a finger still moving would be 0.8 s into its way back by now, near x -168
    // instead of the -112 where it was hidden.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(X(), stopped);
}

}  // namespace
