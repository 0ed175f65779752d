#pragma once

#include "engine/render/Framebuffer.h"
#include "engine/render/PixelImage.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

struct WindowOptions {
    std::string title = "Siegedrop";
    int width = 540;  // portrait, in screen coordinates (offscreen: in pixels)
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    int msaaSamples = 4;  // 0 or 1: no multisampling
    // A hidden window whose frames go to an offscreen framebuffer of width × height pixels:
    // for tests and screenshots. Works with SDL_VIDEODRIVER=offscreen and no display.
    bool offscreen = false;
};

// The SDL window and its OpenGL context (3.3 core, or GLES 3.0 where that is all there is).
// One frame: BeginFrame() binds the frame target and returns its size in pixels; draw;
// read pixels or save a screenshot if wanted; Present().
class Window {
public:
    // Returns nullptr and a message in error when there is no display to open a window on,
    // or no usable OpenGL. The message starts with "no display" in the first case.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 BeginFrame();
    void Present();
    void SetVsync(bool on);

    // The size input events are measured in (screen coordinates, no high-DPI scaling).
    glm::ivec2 WindowSize() const;
    // The size of what is drawn, in pixels: the drawable on high-DPI screens, or the
    // offscreen framebuffer.
    glm::ivec2 FramebufferSize() const;
    bool IsOffscreen() const { return offscreen_; }
    std::string VideoDriver() const;
    std::string GlRenderer() const;
    SDL_Window* Handle() const { return window_; }

    // The frame as drawn so far (call before Present when on screen).
    PixelImage ReadPixels() const;
    bool SaveScreenshotPng(const std::string& path, std::string& error) const;

private:
    Window() = default;
    bool Open(const WindowOptions& options, std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool offscreen_ = false;
    std::unique_ptr<Framebuffer> framebuffer_;
};

}  // namespace Engine
