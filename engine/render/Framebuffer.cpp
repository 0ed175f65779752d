/*
 * Owns an offscreen render target and copies its colour back to memory. Create builds a colour and
 * depth pair and, when multisampled, a second single-sampled framebuffer; Bind directs drawing to
 * the first, and ReadPixels goes through the second when it exists. samples_, as settled in
 * Create, decides which path is taken.
 */
#include "engine/render/Framebuffer.h"

#include <algorithm>

namespace Engine {

namespace {
GLuint MakeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffer;
}
}  // namespace

// Row 0 of the result is the bottom row of the picture, the order in which glReadPixels delivers
// rows.
PixelImage ReadBoundPixels(glm::ivec2 size) {
    PixelImage image;
    image.width = size.x;
    image.height = size.y;
    image.rgba.resize(std::size_t(size.x) * std::size_t(size.y) * 4);
    // Rows must be packed without padding to fit the buffer. Under an alignment of 8, a row of 3
    // pixels (12 bytes) would take 16 and later rows would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

Framebuffer::~Framebuffer() {
    Release();
}

// GL ignores the name 0 when deleting, so this also works on a target that is empty or half built.
// Zeroing the names afterwards keeps a second call from deleting names GL has since reused.
void Framebuffer::Release() {
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteRenderbuffers(1, &resolveColor_);
    drawFramebuffer_ = resolveFramebuffer_ = colorBuffer_ = depthBuffer_ = resolveColor_ = 0;
}

bool Framebuffer::Create(glm::ivec2 size, int samples, std::string& error) {
    Release();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The driver's limit wins over the request: 8 samples on a driver that allows 4 gives 4.
    samples_ = std::min(samples, int(maxSamples));
    size_ = size;
    colorBuffer_ = MakeRenderbuffer(GL_RGBA8, size, samples_);
    depthBuffer_ = MakeRenderbuffer(GL_DEPTH_COMPONENT24, size, samples_);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples_ > 1) {
        // Only colour is read back, so the resolve target has no depth buffer.
        resolveColor_ = MakeRenderbuffer(GL_RGBA8, size, 0);
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Success and failure both leave framebuffer 0 bound, not the one bound before the call; a
    // caller that needs the old binding has to save it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the offscreen framebuffer is not complete on this driver";
        Release();
        return false;
    }
    return true;
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

PixelImage Framebuffer::ReadPixels() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // glReadPixels cannot read a multisampled framebuffer; this blit merges the samples into
        // one value per pixel. Such a blit may not scale, so both rectangles are the same.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    }
    PixelImage image = ReadBoundPixels(size_);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return image;
}

}  // namespace Engine
