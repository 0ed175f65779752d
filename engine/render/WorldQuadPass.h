/*
 * Queues coloured line strips and bars, then turns them into vertices for drawing. The build steps
 * take the camera because the quads face it, so the geometry depends on the view and cannot be
 * reused after the camera moves.
 */
#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/RenderItems.h"

#include <vector>

namespace Engine {

struct Camera;

// Unlit camera-facing geometry built on the CPU each frame: line ribbons and world-space
// bars, all in one draw.
class WorldQuadPass {
public:
    WorldQuadPass();
    ~WorldQuadPass();
    // A copy would hold the same GL object names as the original.
    WorldQuadPass(const WorldQuadPass&) = delete;
    WorldQuadPass& operator=(const WorldQuadPass&) = delete;

    void Clear();
    void AddLine(const LineStrip& line);
    // Stores a copy, so the caller's bar may change or go away afterwards.
    void AddBar(const WorldBar& bar) { bars_.push_back(bar); }
    void Draw(const Camera& camera, glm::ivec2 viewport, RenderStats& stats);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
    };
    // An index, unlike a pointer, stays good when a vector of points reallocates.
    struct LineRun {
        std::size_t firstPoint;
        std::size_t pointCount;
        float width;
        glm::vec4 color;
    };
    void BuildLine(const LineRun& line, const Camera& camera);
    void BuildBar(const WorldBar& bar, const Camera& camera);
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec4& color);

    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<glm::vec3> linePoints_;
    std::vector<LineRun> lines_;
    std::vector<WorldBar> bars_;
    std::vector<Vertex> vertices_;
};

}  // namespace Engine
