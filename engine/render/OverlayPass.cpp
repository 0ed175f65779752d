/*
 * Collects 2D triangles on the CPU and draws them over the bound framebuffer, and owns the
 * textures they sample. Add appends vertices and batches, and Draw uploads the whole vertex list
 * at once, then issues one draw call per batch. Draw leaves both lists as they are, so the same
 * content is drawn again until Clear. The ids handed out are GL texture names, and the set of live
 * ones decides which ids may be updated, destroyed or drawn with. Construction, texture calls,
 * Draw and destruction need the GL context to be current.
 */
#include "engine/render/OverlayPass.h"

#include "engine/render/ShaderSources.h"

#include <cstddef>
#include <vector>

namespace Engine {

// The vertex array remembers the buffer bound when each attribute pointer is set, so the buffer
// must be bound before the pointers. Draw then needs only the array to get the layout back.
OverlayPass::OverlayPass() : program_(ShaderSources::kOverlayVertex, ShaderSources::kOverlayFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex),
                          reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = UploadTexture(1, 1, white, false);
    // NewTexture registers every texture it makes. Taking this one out keeps DestroyTexture from
    // deleting the fallback that TextureFor relies on.
    textures_.erase(whiteTexture_);
}

OverlayPass::~OverlayPass() {
    for (std::uint32_t id : textures_) {
        const GLuint name = id;
        glDeleteTextures(1, &name);
    }
    // No longer in the set, so the loop above has not deleted it.
    glDeleteTextures(1, &whiteTexture_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

namespace {

// One channel, read back as white with that alpha: a quarter of the driver's copy of four.
void SpecifyWhiteWithAlpha(int width, int height, std::span<const std::uint8_t> alpha) {
    // Rows are packed without padding. At GL's default alignment of 4, a row of 5 one-byte pixels
    // would be read as 8 bytes, skewing the picture and running past the data.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint whiteWithAlpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithAlpha);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
}

void SpecifyPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace

std::uint32_t OverlayPass::UploadTexture(int width, int height, std::span<const std::uint8_t> rgba, bool smooth) {
    // The product is taken in size_t so that large sizes do not overflow int. A 2 by 3 image must
    // bring exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return 0;
    return NewTexture(smooth, [&] { SpecifyPixels(width, height, rgba); });
}

std::uint32_t OverlayPass::UploadAlphaTexture(int width, int height, std::span<const std::uint8_t> alpha,
                                              bool smooth) {
    if (width <= 0 || height <= 0 || alpha.size() != std::size_t(width) * std::size_t(height)) return 0;
    return NewTexture(smooth, [&] { SpecifyWhiteWithAlpha(width, height, alpha); });
}

// The callback acts on whatever is bound to GL_TEXTURE_2D, so it must run between the bind and the
// unbind. It is called before this returns, so the pixel spans it captures need to live only that
// long.
std::uint32_t OverlayPass::NewTexture(bool smooth, const std::function<void()>& specify) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    specify();
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps; none are made here, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    textures_.insert(name);
    return name;
}

// Replaces the whole image under the same id, so the size may change while filter and wrapping
// stay. Id 0 is not in the set and is refused.
bool OverlayPass::UpdateTexture(std::uint32_t texture, int width, int height, std::span<const std::uint8_t> rgba) {
    if (!textures_.contains(texture) || width <= 0 || height <= 0 ||
        rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    SpecifyPixels(width, height, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void OverlayPass::DestroyTexture(std::uint32_t texture) {
    // Unknown ids and a second destroy do nothing. Batches still queued with this id turn white,
    // as the id is looked up only at Draw.
    if (textures_.erase(texture) == 0) return;
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

GLuint OverlayPass::TextureFor(std::uint32_t id) const {
    return textures_.contains(id) ? id : whiteTexture_;
}

void OverlayPass::Clear() {
    vertices_.clear();
    batches_.clear();
}

void OverlayPass::Add(std::span<const OverlayVertex> vertices, std::span<const OverlayBatch> batches) {
    // Batches count from the start of their own span. With 6 vertices already stored, a batch
    // starting at 3 is moved to 9.
    const std::uint32_t base = std::uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (OverlayBatch batch : batches) {
        if (std::size_t(batch.firstVertex) + batch.vertexCount > vertices.size()) continue;  // out of range: skipped
        batch.firstVertex += base;
        // Drops an incomplete last triangle: 8 vertices become 6.
        batch.vertexCount -= batch.vertexCount % 3;
        if (batch.vertexCount > 0) batches_.push_back(batch);
    }
}

void OverlayPass::Draw(glm::ivec2 viewport, RenderStats& stats) {
    if (batches_.empty()) return;
    program_.Use();
    program_.Set("uTargetSize", glm::vec2(viewport));
    program_.Set("uTexture", 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(OverlayVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the factors zero and one leave the framebuffer's own
    // alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    // With the depth test off, order alone decides what covers what: later batches land on top.
    for (const OverlayBatch& batch : batches_) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        glDrawArrays(GL_TRIANGLES, GLint(batch.firstVertex), GLsizei(batch.vertexCount));
        stats.drawCalls += 1;
        stats.triangles += batch.vertexCount / 3;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace Engine
