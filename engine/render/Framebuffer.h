#pragma once

#include "engine/render/PixelImage.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>

namespace Engine {

// An offscreen colour + depth target, multisampled when asked; reading it back resolves
// the samples first.
class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Returns false with a reason when the driver refuses the target.
    bool Create(glm::ivec2 size, int samples, std::string& error);
    void Bind() const;
    glm::ivec2 Size() const { return size_; }
    PixelImage ReadPixels() const;

private:
    void Release();

    glm::ivec2 size_{0};
    int samples_ = 0;
    GLuint drawFramebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    GLuint resolveFramebuffer_ = 0;  // single-sampled copy for ReadPixels when multisampled
    GLuint resolveColor_ = 0;
};

// Reads the colour of the framebuffer bound for reading.
PixelImage ReadBoundPixels(glm::ivec2 size);

}  // namespace Engine
