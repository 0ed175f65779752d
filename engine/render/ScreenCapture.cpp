/*
 * Queues screenshot requests during a frame and writes them out once it is drawn. A request at
 * scale 1 goes to the writer, which saves the frame as it stands; a larger one is drawn again into
 * a framebuffer of its own, with a guard that restores the GL bindings afterwards. Request refuses
 * work while there is no writer, and WritePending checks again because the writer may have been
 * cleared in between.
 */
#include "engine/render/ScreenCapture.h"

#include <epoxy/gl.h>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/platform/Log.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

constexpr int CAPTURE_SAMPLES = 4;

// Puts back the target and viewport of the frame being presented after a capture drew
// elsewhere.
class BoundTargetGuard {
public:
    // Needs a current GL context, so WriteScaled checks for one before it makes a guard.
    BoundTargetGuard() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
    }
    ~BoundTargetGuard() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    }
    BoundTargetGuard(const BoundTargetGuard&) = delete;
    BoundTargetGuard& operator=(const BoundTargetGuard&) = delete;

    // The size of the frame just drawn: the renderer sets the viewport to its whole target.
    glm::ivec2 FrameSize() const { return {viewport_[2], viewport_[3]}; }

private:
    GLint draw_ = 0;
    GLint read_ = 0;
    GLint viewport_[4] = {0, 0, 0, 0};
};

}  // namespace

ScreenCapture& ScreenCapture::Of(World& world) {
    ScreenCapture& capture = world.Global<ScreenCapture>();
    // Set on each call because WriteScaled needs the world to submit its scene; without it a
    // scaled capture fails.
    capture.world_ = &world;
    return capture;
}

bool ScreenCapture::Request(std::string path, int scale, std::string& error) {
    if (!writer_) {
        error = "there is no screen to capture (no window)";
        return false;
    }
    if (scale < 1) {
        error = "a capture needs a scale of at least 1, not " + std::to_string(scale);
        return false;
    }
    pending_.push_back({std::move(path), scale});
    return true;
}

int ScreenCapture::WritePending() {
    std::vector<Pending> requests;
    // The queue is emptied before any writing, so a failed request is reported once and not tried
    // again on the next frame.
    requests.swap(pending_);
    int written = 0;
    for (const Pending& request : requests) {
        std::string error = writer_ ? "" : "the screen has gone";
        bool saved = false;
        if (writer_) saved = request.scale == 1 ? writer_(request.path, error) : WriteScaled(request, error);
        if (saved) {
            Log::Info("Screenshot saved to {}", request.path);
            ++written;
        } else {
            Log::Error("Screenshot {} was not saved: {}", request.path, error);
        }
    }
    return written;
}

bool ScreenCapture::WriteScaled(const Pending& request, std::string& error) {
    if (!world_ || !SDL_GL_GetCurrentContext()) {
        error = "a larger capture is drawn again with OpenGL, and there is no GL context";
        return false;
    }
    // Declared before the framebuffer and the renderer so that it is destroyed after them.
    // Deleting a bound framebuffer resets the binding to 0, so the old target has to be put back
    // last.
    const BoundTargetGuard restore;
    const glm::ivec2 size = restore.FrameSize() * request.scale;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // A 1280 x 720 frame at scale 4 needs 5120 x 2880, and each side must fit the driver's limit.
    // The lower bound catches an empty viewport.
    if (size.x < 1 || size.y < 1 || size.x > largest || size.y > largest) {
        error = "a capture of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                " pixels is beyond what this driver can draw (" + std::to_string(largest) + " at most)";
        return false;
    }
    Framebuffer target;
    if (!target.Create(size, CAPTURE_SAMPLES, error)) return false;
    target.Bind();
    // A renderer of its own keeps this drawing apart from whatever the frame's renderer holds.
    Renderer renderer;
    renderer.BeginFrame(size);
    RenderScene::Of(*world_).Submit(renderer, size);
    renderer.EndFrame();
    return target.ReadPixels().SavePng(request.path, error);
}

}  // namespace Engine
