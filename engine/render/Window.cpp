/*
 * Opens an SDL window with an OpenGL context, gives each frame its target and reads finished
 * pictures back. A visible window draws to its back buffer; an offscreen one keeps a hidden window
 * just for the context and draws into its own framebuffer. The size, present and read methods
 * choose between the two by whether that framebuffer exists. A frame runs from BeginFrame through
 * drawing and reading pixels to Present.
 */
#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <SDL.h>

namespace Engine {

namespace {

struct ContextAttempt {
    bool gles;
    int samples;
    bool drawsToOwnFramebuffer;
};

// An invisible window draws into a framebuffer of its own, so the surface SDL makes for it
// is never drawn to: the smallest one, without a depth buffer, holds no picture's memory.
constexpr int kUnusedSurfaceSize = 1;

// SDL applies these to windows and contexts made later, so this must run before SDL_CreateWindow.
// The reset keeps one attempt's values out of the next.
void SetContextAttributes(const ContextAttempt& attempt) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        attempt.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attempt.drawsToOwnFramebuffer ? 0 : 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.samples > 1 ? attempt.samples : 0);
}

bool IsWindowlessDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

}  // namespace

// When Open fails halfway, the destructor releases whatever it had already acquired.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> window(new Window());
    if (!window->Open(options, error)) return nullptr;
    return window;
}

bool Window::Open(const WindowOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0 || options.width > 16384 || options.height > 16384) {
        error =
            "window size " + std::to_string(options.width) + "x" + std::to_string(options.height) + " is not usable";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: SDL could not start its video (") + SDL_GetError() + ")";
        return false;
    }
    // Set only after SDL's video has started, so the destructor's quit matches exactly one start.
    videoStarted_ = true;
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    offscreen_ = options.offscreen;
    if (IsWindowlessDriver(driver)) {
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        // Without a screen SDL may quietly pick its windowless driver; a visible window was
        // asked for, so say there is no display instead of running unseen.
        if (!offscreen_ && (!requested || driver != requested)) {
            error = "no display: there is no screen to open a window on (SDL fell back to its '" + driver +
                    "' video driver); use --headless, or SDL_VIDEODRIVER=offscreen for an invisible window";
            return false;
        }
        // Reached when the caller asked for offscreen or the environment named this driver, so a
        // window requested as visible can become offscreen here.
        offscreen_ = true;
    }

    const int samples = options.msaaSamples > 1 ? options.msaaSamples : 0;
    std::string lastFailure;
    const int surfaceWidth = offscreen_ ? kUnusedSurfaceSize : options.width;
    const int surfaceHeight = offscreen_ ? kUnusedSurfaceSize : options.height;
    // With 4 samples a visible window tries core 3.3 with 4, core 3.3 with none, then GLES 3.0
    // with none. Offscreen attempts ask for no samples, as multisampling belongs to the
    // framebuffer made below. Each attempt makes a new window because the pixel format is fixed
    // when a window is created.
    for (const ContextAttempt& attempt : {ContextAttempt{false, offscreen_ ? 0 : samples, offscreen_},
                                          ContextAttempt{false, 0, offscreen_}, ContextAttempt{true, 0, offscreen_}}) {
        SetContextAttributes(attempt);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
        if (options.resizable && !offscreen_) flags |= SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, surfaceWidth,
                                   surfaceHeight, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        // Read before the window is destroyed, since that call may replace SDL's message. Only the
        // last attempt's failure is reported.
        lastFailure = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        error = "could not create an OpenGL 3.3 or GLES 3.0 context on the '" + driver + "' video driver (" +
                lastFailure + ")";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    const int version = epoxy_gl_version();
    // Epoxy gives ten times the major version plus the minor, so 3.3 reads as 33. It asks the
    // current context, which is why the context is made current first.
    if (version < (epoxy_is_desktop_gl() ? 33 : 30)) {
        error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) + " is too old";
        return false;
    }
    SDL_GL_SetSwapInterval(options.vsync && !offscreen_ ? 1 : 0);

    // The hidden surface is a single pixel, so the requested size and samples go to this
    // framebuffer instead.
    if (offscreen_) {
        framebuffer_ = std::make_unique<Framebuffer>();
        if (!framebuffer_->Create({options.width, options.height}, samples, error)) return false;
    }
    return true;
}

// Copes with a window that opened only partly. The framebuffer is released by hand while its
// context is current; left to member destruction, it would go after the context was deleted. The
// context then goes before its window, and the video subsystem last.
Window::~Window() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        framebuffer_.reset();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The size is asked for on each call, so a resized window gets a matching viewport from its next
// frame.
glm::ivec2 Window::BeginFrame() {
    const glm::ivec2 size = FramebufferSize();
    if (framebuffer_) {
        framebuffer_->Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
    }
    return size;
}

// Offscreen there is nothing to swap, so the commands are only flushed and the picture stays in
// the framebuffer.
void Window::Present() {
    if (framebuffer_)
        glFlush();
    else
        SDL_GL_SwapWindow(window_);
}

void Window::SetVsync(bool on) {
    SDL_GL_SetSwapInterval(on && !offscreen_ ? 1 : 0);
}

// In the desktop's units, which can differ from pixels: on a high-density screen 800x600 here may
// be 1600x1200 in FramebufferSize. Offscreen both give the framebuffer's size, not that of the
// one-pixel surface.
glm::ivec2 Window::WindowSize() const {
    if (framebuffer_) return framebuffer_->Size();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::FramebufferSize() const {
    if (framebuffer_) return framebuffer_->Size();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

std::string Window::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

// Needs a current context; a null name from GL becomes an empty string.
std::string Window::GlRenderer() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

// For a visible window, call this before Present, as the back buffer's contents are undefined
// after a swap. It leaves the window's own framebuffer bound for reading.
PixelImage Window::ReadPixels() const {
    if (framebuffer_) return framebuffer_->ReadPixels();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return ReadBoundPixels(FramebufferSize());
}

bool Window::SaveScreenshotPng(const std::string& path, std::string& error) const {
    return ReadPixels().SavePng(path, error);
}

}  // namespace Engine
