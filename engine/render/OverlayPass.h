#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/RenderItems.h"

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_set>
#include <vector>

namespace Engine {

// The 2D layer drawn over the 3D scene for the user interface: textured, coloured triangles
// in framebuffer pixels, drawn in the order they were given.
class OverlayPass {
public:
    OverlayPass();
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    // RGBA8 rows from the top. Returns 0 (the plain white texture) when the size and the
    // data do not match.
    std::uint32_t UploadTexture(int width, int height, std::span<const std::uint8_t> rgba, bool smooth = true);
    // One byte a pixel: white with that alpha. 0 when the size and the data do not match.
    std::uint32_t UploadAlphaTexture(int width, int height, std::span<const std::uint8_t> alpha, bool smooth = true);
    bool UpdateTexture(std::uint32_t texture, int width, int height, std::span<const std::uint8_t> rgba);
    void DestroyTexture(std::uint32_t texture);

    void Clear();
    void Add(std::span<const OverlayVertex> vertices, std::span<const OverlayBatch> batches);
    void Draw(glm::ivec2 viewport, RenderStats& stats);

private:
    GLuint TextureFor(std::uint32_t id) const;
    // A new texture bound, its pixels given by `specify`.
    std::uint32_t NewTexture(bool smooth, const std::function<void()>& specify);

    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    std::unordered_set<std::uint32_t> textures_;
    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayBatch> batches_;
};

}  // namespace Engine
