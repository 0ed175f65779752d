/*
 * Checks what opening a window gives and how it fails. One test draws offscreen and compares the
 * sizes reported by the window, the frame and the pixels read back; the others look at the default
 * options, a zero width and an environment without a display. The last one changes process-wide
 * variables, so it works through a scoped helper that restores them.
 */
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include "support/MachineSkip.h"
#include "support/OffscreenWindow.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    // A null value removes the variable, which is not the same as setting it to an empty string.
    // The old value is saved first, since it is gone after the change.
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // The text is copied because the pointer from getenv may go stale once the variable changes.
    // An empty optional records that the variable was not set, so the destructor unsets it again.
    void Remember(const char* name) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Window, OffscreenWindowDrawsAtTheAskedSize) {
    std::string error;
    auto window = Testing::OpenOffscreenWindow(320, 200, error);
    if (!window) SKIP_UNLESS_CI() << "no OpenGL context here: " << error;
    EXPECT_TRUE(window->IsOffscreen());
    EXPECT_EQ(window->FramebufferSize(), glm::ivec2(320, 200));
    EXPECT_EQ(window->BeginFrame(), glm::ivec2(320, 200));
    EXPECT_FALSE(window->GlRenderer().empty());
    const Engine::PixelImage image = window->ReadPixels();
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
    // Four bytes a pixel with no row padding: 320 * 200 * 4 = 256000.
    EXPECT_EQ(image.rgba.size(), 320u * 200u * 4u);
}

TEST(Window, DefaultsArePortraitAndUsable) {
    const Engine::WindowOptions options;
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
    EXPECT_TRUE(options.resizable);
    std::string error;
    Engine::WindowOptions broken = options;
    broken.width = 0;
    // Only the width is wrong, so the message must show the size as asked, with the default
    // height: 0x960.
    EXPECT_EQ(Engine::Window::Create(broken, error), nullptr);
    EXPECT_NE(error.find("0x960"), std::string::npos) << error;
}

TEST(Window, WithoutADisplayCreationFailsWithAClearMessage) {
    // A real window with no screen: either SDL cannot start a driver at all, or it falls
    // back to its windowless driver, which must not pass for a window.
    for (const char* driver : {"x11", static_cast<const char*>(nullptr)}) {
        // Made anew in each round, so the variables are restored before the next driver is tried.
        ScopedEnvironment environment;
        environment.Set("SDL_VIDEODRIVER", driver);
        environment.Set("DISPLAY", nullptr);
        environment.Set("WAYLAND_DISPLAY", nullptr);
        environment.Set("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
        std::string error;
        auto window = Engine::Window::Create({}, error);
        EXPECT_EQ(window, nullptr) << (driver ? driver : "default driver");
        // Searching backwards from position 0 can match only at the start, so this asks that the
        // message begins with these words.
        EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
    }
}

}  // namespace
