#include "engine/ui/UiRenderSubmitter.h"

#include <gtest/gtest.h>

#include "support/MachineSkip.h"
#include "support/OffscreenWindow.h"
#include "support/UiFrame.h"

#include "UiTestScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"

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

        const PixelImage image = Testing::DrawUiFrame(*window, renderer, ui, world);

        auto at = [&](int x, int y) { return image.At(x, y); };
        EXPECT_EQ(at(50, 50), glm::u8vec4(255, 0, 0, 255));    // inside the red quarter
        EXPECT_EQ(at(150, 50), glm::u8vec4(0, 0, 255, 255));   // background
        EXPECT_EQ(at(150, 250), glm::u8vec4(0, 255, 0, 255));  // the circle's middle
        EXPECT_EQ(at(102, 202), glm::u8vec4(0, 0, 255, 255));  // the circle's corner is clear
        EXPECT_EQ(ui.LastDrawList().batches.size(), 2u);
    }
}

// The game's submitter frees a texture's pixels once uploaded: the picture still draws in
// every frame (from the driver's copy), and the library holds none of its pixels any more.
// Only a picture sheet is drawn, so the process's shared atlases stay whole for other tests.
TEST(UiRenderSubmitter, FreedPixelsStillDrawFromTheUploadedTexture) {
    WindowOptions options;
    options.offscreen = true;
    options.width = 200;
    options.height = 200;
    options.msaaSamples = 0;
    std::string error;
    auto window = Window::Create(options, error);
    if (!window) SKIP_UNLESS_CI() << "no OpenGL context here: " << error;
    SpriteLibrary& library = SpriteLibrary::Instance();
    for (const auto pixels : {UiRenderSubmitter::PixelsAfterUpload::Keep, UiRenderSubmitter::PixelsAfterUpload::Free}) {
        SpriteLibrary::Picture picture{"icon/Rifleman", {}};
        picture.pixels.Resize(64, 64);
        for (std::size_t i = 0; i < picture.pixels.rgba.size(); i += 4) {
            picture.pixels.rgba[i] = 250, picture.pixels.rgba[i + 1] = 120, picture.pixels.rgba[i + 3] = 255;
        }
        const UiTextureKey key = library.AddPictures({picture});
        {
            Renderer renderer;
            renderer.SetClearColor({0, 0, 1, 1});
            UiRenderSubmitter ui(renderer, pixels);
            World world;
            Canvas& canvas = UiTest::MakeCanvas(world, glm::vec2(window->FramebufferSize()));
            UiTest::MakeRect(world, canvas.Object(), "Icon", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                .Object()
                .AddComponent<Image>()
                .SetSprite("icon/Rifleman");
            for (int frame = 0; frame < 2; ++frame) {
                const PixelImage image = Testing::DrawUiFrame(*window, renderer, ui, world);
                EXPECT_EQ(image.At(50, 50), glm::u8vec4(250, 120, 0, 255)) << "frame " << frame;
            }
        }
        const bool kept = pixels == UiRenderSubmitter::PixelsAfterUpload::Keep;
        EXPECT_EQ(UiTextureBitmap(key) != nullptr, kept);
        EXPECT_EQ(library.Find("icon/Rifleman")->texture, key);  // the sprite keeps its place
        library.RemovePictures();
    }
}

}  // namespace
