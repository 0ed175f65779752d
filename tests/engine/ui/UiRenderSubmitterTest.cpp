#include "engine/ui/UiRenderSubmitter.h"

#include <gtest/gtest.h>

#include "support/MachineSkip.h"
#include "support/OffscreenWindow.h"

#include "UiTestScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

// Draws a real frame offscreen and reads the pixels back.
TEST(UiRenderSubmitter, TheInterfaceIsDrawnWhereItsRectsAre) {
    std::string error;
    auto window = Testing::OpenOffscreenWindow(200, 400, error, false);
    if (!window) SKIP_UNLESS_CI() << "no OpenGL context here: " << error;
    {
        Renderer renderer;
        renderer.SetClearColor({0, 0, 1, 1});
        UiRenderSubmitter ui(renderer);

        World world;
        Canvas& canvas = UiTest::MakeCanvas(world, glm::vec2(window->FramebufferSize()));  // scale 0.185…
        Image& red = UiTest::MakeRect(world, canvas.Object(), "Red", {0, 0}, {0.5f, 0.25f}, {0, 0}, {0, 0})
                         .Object()
                         .AddComponent<Image>();
        red.color = {1, 0, 0, 1};
        Image& coin = UiTest::MakeRect(world, canvas.Object(), "Coin", {0.5f, 0.5f}, {1, 0.75f}, {0, 0}, {0, 0})
                          .Object()
                          .AddComponent<Image>();
        coin.SetSprite("ui/Circle");
        coin.color = {0, 1, 0, 1};

        const glm::ivec2 size = window->BeginFrame();
        renderer.BeginFrame(size);
        ui.Draw(world);
        renderer.EndFrame();
        const PixelImage image = window->ReadPixels();
        window->Present();

        auto at = [&](int x, int y) { return image.At(x, y); };
        EXPECT_EQ(at(50, 50), glm::u8vec4(255, 0, 0, 255));     // inside the red quarter
        EXPECT_EQ(at(150, 50), glm::u8vec4(0, 0, 255, 255));    // background
        EXPECT_EQ(at(150, 250), glm::u8vec4(0, 255, 0, 255));   // the circle's middle
        EXPECT_EQ(at(102, 202), glm::u8vec4(0, 0, 255, 255));   // the circle's corner is clear
        EXPECT_EQ(ui.LastDrawList().batches.size(), 2u);
    }
}

}  // namespace
