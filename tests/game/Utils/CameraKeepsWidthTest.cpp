#include "game/Utils/CameraKeepsWidth.h"

#include <gtest/gtest.h>

#include "engine/render/SceneRenderers.h"
#include "engine/ui/Canvas.h"
#include "tests/game/UI/LevelScreensFixture.h"

namespace {

using Utils::CameraKeepsWidth;

TEST(CameraKeepsWidthFieldOfView, GrowsOnlyOnScreensNarrowerThanTheReference) {
    const float reference = 9.0f / 16.0f;
    EXPECT_FLOAT_EQ(CameraKeepsWidth::FieldOfViewFor(55.0f, reference, reference), 55.0f);
    EXPECT_FLOAT_EQ(CameraKeepsWidth::FieldOfViewFor(55.0f, reference, 3.0f / 4.0f), 55.0f);
    // 9:19.5 keeps the width 9:16 shows: tan(v/2) grows by 19.5 / 16.
    const float tall = CameraKeepsWidth::FieldOfViewFor(55.0f, reference, 1080.0f / 2340.0f);
    EXPECT_NEAR(std::tan(glm::radians(tall) / 2.0f), std::tan(glm::radians(55.0f) / 2.0f) * 2340.0f / 1920.0f, 1e-4f);
    EXPECT_FLOAT_EQ(CameraKeepsWidth::FieldOfViewFor(55.0f, reference, 0.0f), 55.0f);
    EXPECT_LE(CameraKeepsWidth::FieldOfViewFor(100.0f, reference, 0.05f), CameraKeepsWidth::MaxFieldOfView);
}

struct CameraKeepsWidthTest : ScreenTesting::LevelScreensTest {
    // Where a point beside the base shows across the screen, 0 at the left edge, 1 at the right.
    float ShownAcross(glm::vec2 pixels) {
        Engine::Canvas::SetScreenSize(*world, pixels);
        Step();
        const auto* camera = Engine::CameraComponent::Main();
        const glm::ivec2 screen(pixels);
        return camera->View().WorldToScreenPoint(besideBase, screen).x / pixels.x;
    }
    glm::vec3 besideBase{14.0f, 0.0f, 10.0f};
};

// On the shipped battlefields, a tall phone shows the same width as the reference phone, and
// a tablet more of it.
TEST_F(CameraKeepsWidthTest, ATallPhoneSeesTheBattlefieldsWidthAndATabletMore) {
    for (int level : {3, 4, 5, 6, 7}) {
        SCOPED_TRACE(level);
        OpenLevel(level, Core::GameState::Playing);
        StepSeconds(1.5f);  // the camera is back in its working pose
        const float phone = ShownAcross({1080.0f, 1920.0f});
        EXPECT_NEAR(ShownAcross({1080.0f, 2340.0f}), phone, 1e-3f);
        EXPECT_NEAR(ShownAcross({1440.0f, 3200.0f}), phone, 1e-3f);
        EXPECT_LT(ShownAcross({1536.0f, 2048.0f}), phone);
    }
}

}  // namespace
