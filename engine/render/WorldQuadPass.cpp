/*
 * Queues line strips and bars, then turns them into camera-facing triangles and draws them blended
 * in a single call. Draw rebuilds the triangles each time because their orientation depends on the
 * camera, but it leaves the queue alone, so items are drawn again until Clear. The OpenGL context
 * must be current from construction through destruction.
 */
#include "engine/render/WorldQuadPass.h"

#include "engine/render/Camera.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

WorldQuadPass::WorldQuadPass() : program_(ShaderSources::kUnlitVertex, ShaderSources::kUnlitFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // Must be bound before the attribute calls: each glVertexAttribPointer records the buffer
    // bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

WorldQuadPass::~WorldQuadPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void WorldQuadPass::Clear() {
    linePoints_.clear();
    lines_.clear();
    bars_.clear();
}

void WorldQuadPass::AddLine(const LineStrip& line) {
    if (line.points.size() < 2 || line.width <= 0.0f || line.color.w <= 0.0f) return;
    // Taken before the insert, so the old size is the index of this strip's first point: after a
    // strip of 3 points the next run starts at 3.
    lines_.push_back({linePoints_.size(), line.points.size(), line.width, line.color});
    linePoints_.insert(linePoints_.end(), line.points.begin(), line.points.end());
}

void WorldQuadPass::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                            const glm::vec4& color) {
    // Two triangles share the diagonal a-c, so the corners must be passed in order around the
    // quad.
    for (const glm::vec3& p : {a, b, c, a, c, d}) vertices_.push_back({p, color});
}

void WorldQuadPass::BuildLine(const LineRun& line, const Camera& camera) {
    const float half = line.width * 0.5f;
    // Stops one short of the run's end so strips never join: 3 points from index 5 give segments
    // 5-6 and 6-7.
    for (std::size_t i = line.firstPoint; i + 1 < line.firstPoint + line.pointCount; ++i) {
        const glm::vec3 &from = linePoints_[i], &to = linePoints_[i + 1];
        const glm::vec3 toCamera = camera.position - (from + to) * 0.5f;
        glm::vec3 side = glm::cross(to - from, toCamera);
        // A segment seen end-on has no facing side of its own; any screen direction will do.
        side = glm::dot(side, side) > 1e-12f ? glm::normalize(side) : camera.Right();
        side *= half;
        AddQuad(from - side, to - side, to + side, from + side, line.color);
    }
}

void WorldQuadPass::BuildBar(const WorldBar& bar, const Camera& camera) {
    const glm::vec3 right = camera.Right() * (bar.size.x * 0.5f);
    const glm::vec3 up = camera.Up() * (bar.size.y * 0.5f);
    const glm::vec3 c = bar.center;
    AddQuad(c - right - up, c + right - up, c + right + up, c - right + up, bar.backgroundColor);
    const float fill = std::clamp(bar.fill, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    // Lifted a little toward the camera so the fill never fights the background for depth.
    const glm::vec3 lifted = c - camera.Forward() * 0.01f;
    // right is half the bar's width, hence the factor 2: with a width of 4 and a fill of 0.25 the
    // fill ends 1 from the left edge.
    const glm::vec3 left = lifted - right, fillEnd = lifted - right + right * (2.0f * fill);
    AddQuad(left - up, fillEnd - up, fillEnd + up, left + up, bar.fillColor);
}

void WorldQuadPass::Draw(const Camera& camera, glm::ivec2 viewport, RenderStats& stats) {
    vertices_.clear();
    for (const LineRun& line : lines_) BuildLine(line, camera);
    for (const WorldBar& bar : bars_) BuildBar(bar, camera);
    if (vertices_.empty()) return;
    program_.Use();
    program_.Set("uViewProjection", camera.ViewProjection(viewport));
    glBindVertexArray(vertexArray_);
    // The vertex array does not restore this binding, and the upload below needs it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the zero and one factors keep the target's own alpha
    // unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    stats.drawCalls += 1;
    stats.triangles += (long long)vertices_.size() / 3;
}

}  // namespace Engine
