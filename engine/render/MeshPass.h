#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/RenderItems.h"

#include <array>
#include <vector>

namespace Engine {

struct Camera;

// Draws the primitive instances of a frame: one instanced draw per primitive kind for the
// opaque ones, then one per kind for the transparent ones, sorted far to near.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Clear();
    void Add(const MeshInstance& instance);
    void DrawOpaque(const Camera& camera, glm::ivec2 viewport, const SceneLighting& lighting, RenderStats& stats);
    void DrawTransparent(const Camera& camera, glm::ivec2 viewport, const SceneLighting& lighting, RenderStats& stats);

private:
    struct InstanceData {
        glm::mat4 world;
        glm::vec4 color;
    };
    struct Batch {
        GLuint vertexArray = 0;
        GLuint instanceBuffer = 0;
        std::vector<InstanceData> instances;
    };
    struct Primitive {
        GLuint vertexBuffer = 0;
        GLsizei vertexCount = 0;
        Batch opaque;
        Batch transparent;
    };

    void CreatePrimitive(PrimitiveKind kind);
    void CreateBatch(Primitive& primitive, Batch& batch);
    void Prepare(const Camera& camera, glm::ivec2 viewport, const SceneLighting& lighting);
    void DrawBatch(const Primitive& primitive, const Batch& batch, RenderStats& stats);

    GlProgram program_;
    std::array<Primitive, kPrimitiveKindCount> primitives_;
    std::vector<std::pair<float, InstanceData>> sortScratch_;
};

}  // namespace Engine
