#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MeshPass.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/RenderItems.h"
#include "engine/render/WorldQuadPass.h"

#include <cstdint>
#include <span>

namespace Engine {

class ParticleSystem;

// Draws one frame from what was submitted since BeginFrame. Needs a current GL context (a
// Window made first) and must be destroyed before that window.
//
//   const glm::ivec2 size = window.BeginFrame();
//   renderer.BeginFrame(size);
//   renderer.SetCamera(camera);
//   renderer.Submit({PrimitiveKind::Box, world, colour});   // and particles, lines, bars, overlay
//   RenderStats stats = renderer.EndFrame();
//   window.Present();
//
// Draw order: opaque meshes, lines and bars, transparent meshes, particles, then the overlay.
class Renderer {
public:
    Renderer();

    void SetCamera(const Camera& camera) { camera_ = camera; }
    const Camera& GetCamera() const { return camera_; }
    void SetLighting(const SceneLighting& lighting) { lighting_ = lighting; }
    const SceneLighting& Lighting() const { return lighting_; }
    // An alpha of 0 leaves the background transparent (pictures rendered offscreen).
    void SetClearColor(const glm::vec4& color) { clearColor_ = color; }
    const glm::vec4& ClearColor() const { return clearColor_; }

    void BeginFrame(glm::ivec2 targetSize);
    void Submit(const MeshInstance& instance) { meshes_.Add(instance); }
    void Submit(PrimitiveKind kind, const glm::mat4& world, const glm::vec4& color) {
        meshes_.Add({kind, world, color});
    }
    void SubmitParticles(const ParticleSystem& system) { particles_.Add(system); }
    void SubmitLine(const LineStrip& line) { worldQuads_.AddLine(line); }
    void SubmitBar(const WorldBar& bar) { worldQuads_.AddBar(bar); }
    // Overlay triangles in framebuffer pixels (origin top left), drawn over the scene.
    void DrawOverlay(std::span<const OverlayVertex> vertices, std::span<const OverlayBatch> batches) {
        overlay_.Add(vertices, batches);
    }
    RenderStats EndFrame();
    const RenderStats& LastFrameStats() const { return stats_; }

    std::uint32_t UploadTexture(int width, int height, std::span<const std::uint8_t> rgba, bool smooth = true) {
        return overlay_.UploadTexture(width, height, rgba, smooth);
    }
    // One byte a pixel, the alpha of white (the font): a quarter of the driver's copy.
    std::uint32_t UploadAlphaTexture(int width, int height, std::span<const std::uint8_t> alpha, bool smooth = true) {
        return overlay_.UploadAlphaTexture(width, height, alpha, smooth);
    }
    bool UpdateTexture(std::uint32_t texture, int width, int height, std::span<const std::uint8_t> rgba) {
        return overlay_.UpdateTexture(texture, width, height, rgba);
    }
    void DestroyTexture(std::uint32_t texture) { overlay_.DestroyTexture(texture); }

private:
    MeshPass meshes_;
    ParticlePass particles_;
    WorldQuadPass worldQuads_;
    OverlayPass overlay_;
    Camera camera_;
    SceneLighting lighting_;
    glm::vec4 clearColor_{0.55f, 0.75f, 0.95f, 1.0f};
    glm::ivec2 targetSize_{1, 1};
    RenderStats stats_;
};

}  // namespace Engine
