#include "game/Utils/ScreenshotCapturer.h"

#include <gtest/gtest.h>

#include <stb_image.h>
#include "support/MachineSkip.h"
#include "support/OffscreenWindow.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderers.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "tests/game/Utils/TempAssets.h"

using Utils::ScreenshotCapturer;

namespace {

// The 4 that opens the third group is the GUID version, and 8, 9, a or b at the start of the
// fourth is its variant. regex_match has to cover the whole name, so nothing may come before or
// after it.
const std::regex FILE_NAME{"screenshot [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.png"};

struct ScreenshotCapturerTest : ::testing::Test {
    GameTesting::TempFolder data;
    Engine::World world;
    std::vector<std::string> written;

    void SetUp() override {
        // The override has to be in place before Make(), because the capturer creates its
        // Screenshots folder on creation. It is not tied to this world, so TearDown has to clear
        // it for later tests.
        Engine::DataFolder::SetOverride(data.Path());
        Engine::Input::Install(world);
    }
    void TearDown() override { Engine::DataFolder::ClearOverride(); }

    // Stands in for the window: each capture becomes a small file.
    void GiveAScreen() {
        Engine::ScreenCapture::Of(world).SetWriter([this](const std::string& path, std::string& error) {
            std::ofstream file(path, std::ios::binary);
            // Opening a file in a folder that doesn't exist fails here, which is how the failed
            // write test gets its error.
            if (!file) {
                error = "cannot open " + path;
                return false;
            }
            file << "png";
            written.push_back(path);
            return true;
        });
    }

    ScreenshotCapturer& Make(const nlohmann::json& fields = nlohmann::json::object()) {
        // nlohmann/json reads a list of string-keyed pairs as an object, and the extra braces
        // around it make "components" an array of one.
        const nlohmann::json root = {{"name", "Screenshots"},
                                     {"components", {{{"type", "Utils.ScreenshotCapturer"}, {"fields", fields}}}}};
        Engine::Instantiate(Engine::Template{"templates/test/Screenshots.json", root});
        // The lookup returns the component just built from the template, as each test's world is
        // new.
        return ScreenshotCapturer::Instance();
    }

    // One frame as the app runs it: the update, then the drawn frame is written.
    void Frame() {
        // The step comes first, as it is what queues the capture; the other way round, the file
        // would appear one frame late.
        world.Step(1.0f / 60.0f);
        Engine::ScreenCapture::Of(world).WritePending();
    }
    void PressK() {
        // The key stays down until ReleaseK feeds the opposite, so further Frame() calls count as
        // holding it.
        Engine::Input::Of(world).FeedKey(Engine::KeyK, true);
        Frame();
    }
    void ReleaseK() {
        Engine::Input::Of(world).FeedKey(Engine::KeyK, false);
        Frame();
    }
};

TEST_F(ScreenshotCapturerTest, EachPressOfKWritesOneNewFileInTheScreenshotsFolder) {
    GiveAScreen();
    ScreenshotCapturer& capturer = Make();
    const std::filesystem::path folder = data.Path() / "Screenshots";
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made when the capturer is created";
    // The path ends in a slash because the file name is simply appended to it.
    EXPECT_EQ(capturer.DefaultPath(), folder.string() + "/");

    PressK();
    for (int i = 0; i < 10; ++i) Frame();  // holding the key takes no more
    ASSERT_EQ(written.size(), 1u);
    // FileName() gives the name used by the latest capture, so it can be joined to the folder to
    // find the file.
    EXPECT_EQ(written[0], capturer.DefaultPath() + capturer.FileName());
    EXPECT_TRUE(std::regex_match(capturer.FileName(), FILE_NAME)) << capturer.FileName();
    EXPECT_TRUE(std::filesystem::exists(folder / capturer.FileName()));

    // The release needs a frame of its own, so that the next press is seen as a new one.
    ReleaseK();
    PressK();
    ReleaseK();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[0], written[1]) << "a new name each time, so nothing is overwritten";
    Engine::Input::Of(world).FeedKey('j', true);
    Frame();
    EXPECT_EQ(written.size(), 2u) << "only K takes a screenshot";
}

TEST_F(ScreenshotCapturerTest, AWindowWritesTheFrameDrawnAfterTheKeyAsPng) {
    std::string error;
    auto window = Testing::OpenOffscreenWindow(64, 48, error);
    if (!window) SKIP_UNLESS_CI() << "no OpenGL context here: " << error;
    // The writer refers to the local window, so captures must be written while this test body
    // runs.
    Engine::ScreenCapture::Of(world).SetWriter(
        [&window](const std::string& path, std::string& e) { return window->SaveScreenshotPng(path, e); });
    Engine::Renderer renderer;
    ScreenshotCapturer& capturer = Make();

    // The app's frame: update (K is pressed), draw, write what was asked, present.
    Engine::Input::Of(world).FeedKey(Engine::KeyK, true);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Engine::ScreenCapture::Of(world).PendingCount(), 1u) << "waits for the frame to be drawn";
    // The clear colour is set after the key press was handled. Finding blue in the file proves
    // that it holds the frame drawn afterwards.
    renderer.SetClearColor({0.0f, 0.0f, 1.0f, 1.0f});
    renderer.BeginFrame(window->BeginFrame());
    renderer.EndFrame();
    EXPECT_EQ(Engine::ScreenCapture::Of(world).WritePending(), 1);
    window->Present();

    const std::string file = capturer.DefaultPath() + capturer.FileName();
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores, so the pixel arithmetic below can rely
    // on four bytes a pixel.
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << file;
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    // Row 24, column 32 is the centre of 64 x 48: (24 * 64 + 32) * 4 = byte 6272.
    const unsigned char* middle = png + (24 * w + 32) * 4;
    EXPECT_EQ(glm::ivec4(middle[0], middle[1], middle[2], middle[3]), glm::ivec4(0, 0, 255, 255));
    stbi_image_free(png);
}

TEST_F(ScreenshotCapturerTest, AResolutionFactorDrawsTheBattlefieldAgainAtThatManyTimesTheWindowSize) {
    std::string error;
    auto window = Testing::OpenOffscreenWindow(64, 48, error);
    if (!window) SKIP_UNLESS_CI() << "no OpenGL context here: " << error;
    Engine::ScreenCapture::Of(world).SetWriter(
        [&window](const std::string& path, std::string& e) { return window->SaveScreenshotPng(path, e); });
    // A green sky and a red block straight ahead of the camera.
    Engine::CameraComponent& camera = world.CreateObject("Camera").AddComponent<Engine::CameraComponent>();
    // Three colours tell the sources apart: green is the camera's background, red the block and
    // blue the window's own frame. Blue in the file would mean that the window was copied instead
    // of the scene being drawn again.
    camera.clearColor = {0.0f, 1.0f, 0.0f, 1.0f};
    Engine::SceneObject& block = world.CreateObject("Block");
    block.GetTransform().SetPosition({0, 0, 5});
    block.AddComponent<Engine::MeshRenderer>().color = {1.0f, 0.0f, 0.0f, 1.0f};
    ScreenshotCapturer& capturer = Make({{"resolutionIncreaseFactor", 3}});

    Engine::Input::Of(world).FeedKey(Engine::KeyK, true);
    world.Step(1.0f / 60.0f);
    Engine::Renderer renderer;
    renderer.SetClearColor({0.0f, 0.0f, 1.0f, 1.0f});  // the window's own frame: all blue
    renderer.BeginFrame(window->BeginFrame());
    renderer.EndFrame();
    EXPECT_EQ(Engine::ScreenCapture::Of(world).WritePending(), 1);
    const Engine::PixelImage shown = window->ReadPixels();
    ASSERT_EQ(shown.width, 64);
    // Offset 2 is the blue byte of the centre pixel. It is read after WritePending, so the larger
    // drawing must not have touched the window's frame.
    EXPECT_EQ(shown.rgba[(24 * 64 + 32) * 4 + 2], 255) << "the frame on the screen is left as drawn";
    window->Present();

    const std::string file = capturer.DefaultPath() + capturer.FileName();
    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << file;
    // 64 x 3 = 192 and 48 x 3 = 144.
    EXPECT_EQ(w, 192);
    EXPECT_EQ(h, 144);
    const unsigned char* corner = png;
    EXPECT_EQ(glm::ivec4(corner[0], corner[1], corner[2], corner[3]), glm::ivec4(0, 255, 0, 255));
    const unsigned char* middle = png + (72 * w + 96) * 4;
    // The centre of the larger picture, row 72 and column 96. The bounds only ask for a clear red,
    // which leaves room for shading on the block.
    EXPECT_GT(middle[0], 60);
    EXPECT_LT(middle[1], 20);
    EXPECT_LT(middle[2], 20);
    stbi_image_free(png);
}

TEST_F(ScreenshotCapturerTest, FileNamesAreFreshVersion4Guids) {
    std::set<std::string> names;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = ScreenshotCapturer::NewFileName();
        ASSERT_TRUE(std::regex_match(name, FILE_NAME)) << name;
        // The set drops repeats, so a size of 2000 at the end means that no name came twice.
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 2000u);
}

TEST_F(ScreenshotCapturerTest, ACustomFolderIsUsedAsWrittenWithTheNameAppended) {
    GiveAScreen();
    const std::string custom = (data.Path() / "shots").string() + "/";
    // The test makes the folder itself, since the capturer doesn't create a custom one; the failed
    // write test relies on the same rule.
    std::filesystem::create_directories(custom);
    ScreenshotCapturer& capturer = Make({{"hasCustomPath", true}, {"path", custom}});
    PressK();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], custom + capturer.FileName());
}

TEST_F(ScreenshotCapturerTest, WithoutAScreenNothingIsCapturedAndTheLogSaysWhy) {
    Engine::Log::Capture log;
    // GiveAScreen isn't called, so there is no writer. The press must then queue nothing, rather
    // than leave a capture waiting forever.
    Make();
    PressK();
    EXPECT_EQ(Engine::ScreenCapture::Of(world).PendingCount(), 0u);
    EXPECT_TRUE(log.Contains("no screen to capture")) << "headless runs have no window";
    EXPECT_TRUE(std::filesystem::is_empty(data.Path() / "Screenshots"));
}

TEST_F(ScreenshotCapturerTest, AFailedWriteIsLoggedWithItsPath) {
    GiveAScreen();
    Engine::Log::Capture log;
    // "missing" is never created, so the capture is queued as usual and fails only in the writer.
    ScreenshotCapturer& capturer = Make({{"hasCustomPath", true}, {"path", (data.Path() / "missing").string() + "/"}});
    PressK();
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(log.Contains("was not saved")) << "the custom folder does not exist";
    EXPECT_TRUE(log.Contains(capturer.FileName()));
}

}  // namespace
