/*
 * Gives rendering tests a shared window and renderer, a way to draw one frame and get its pixels,
 * and helpers to compare and print colours. The suite setup opens the window first and creates the
 * renderer only if that worked; the setup before a test then restores default lighting and
 * background. A test passes Render a camera and a callback that submits the scene, then inspects
 * the returned image and stats_.
 */
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include "support/MachineSkip.h"
#include "support/OffscreenWindow.h"

#include <functional>
#include <memory>
#include <string>

namespace RenderTest {

// One offscreen window and renderer shared by the tests of a suite (context creation is the
// slow part). Tests are skipped, with the reason, where no GL context can be had.
template <int Width, int Height>
class RenderFixtureOf : public ::testing::Test {
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    static void SetUpTestSuite() {
        window_ = Testing::OpenOffscreenWindow(Width, Height, failure_);
        if (window_) renderer_ = std::make_unique<Engine::Renderer>();
    }
    static void TearDownTestSuite() {
        // The reverse of the order of creation: the renderer goes while the window it was created
        // under still exists.
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_) SKIP_UNLESS_CI() << "no OpenGL context here: " << failure_;
        // The renderer outlives a single test, so lighting or a clear colour set by one would
        // otherwise leak into the next.
        renderer_->SetLighting({});
        renderer_->SetClearColor(kClear);
    }

    // Draws one frame with what submit adds and reads it back.
    Engine::PixelImage Render(const Engine::Camera& camera, const std::function<void(Engine::Renderer&)>& submit) {
        const glm::ivec2 size = window_->BeginFrame();
        renderer_->BeginFrame(size);
        renderer_->SetCamera(camera);
        submit(*renderer_);
        // Overwritten by the next Render, so a test that compares two frames must copy it in
        // between.
        stats_ = renderer_->EndFrame();
        Engine::PixelImage image = window_->ReadPixels();
        window_->Present();
        return image;
    }

    static Engine::Camera CameraAt(const glm::vec3& position, const glm::vec3& target = {0, 0, 0}) {
        Engine::Camera camera;
        camera.position = position;
        camera.LookAt(target);
        return camera;
    }

    static inline const glm::vec4 kClear{0.2f, 0.4f, 0.6f, 1.0f};
    // kClear in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153. Change both together.
    static inline const glm::u8vec4 kClearPixel{51, 102, 153, 255};
    static inline std::unique_ptr<Engine::Window> window_;
    static inline std::unique_ptr<Engine::Renderer> renderer_;
    static inline std::string failure_;
    Engine::RenderStats stats_;
};

using RenderFixture = RenderFixtureOf<200, 200>;

inline bool Near(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance = 3) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance) return false;
    }
    return true;
}

// Runs from 0 to 765; alpha is left out.
inline int Brightness(glm::u8vec4 p) {
    return int(p.x) + int(p.y) + int(p.z);
}

inline std::string Describe(glm::u8vec4 p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "," +
           std::to_string(p.w) + ")";
}

inline std::string OutputPath(const std::string& name) {
    return std::string(SIEGEDROP_BINARY_DIR) + "/" + name;
}

}  // namespace RenderTest
