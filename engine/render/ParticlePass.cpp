/*
 * Collects billboards from particle systems into one list per blend mode, then draws each list
 * with a single instanced call over a shared six-vertex quad. A frame runs Clear, then Add for
 * each system, then Draw, which sets the GL state once and sends the alpha list through DrawList
 * before the additive one. Construction and destruction both make GL calls, so a context must be
 * current for each.
 */
#include "engine/render/ParticlePass.h"

#include "engine/render/Camera.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

ParticlePass::ParticlePass() : program_(ShaderSources::kBillboardVertex, ShaderSources::kBillboardFragment) {
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glEnableVertexAttribArray(1);
    // Four floats from offset 0 read position and size together, so size must stay directly after
    // position in ParticleBillboard.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleBillboard), nullptr);
    // A divisor of 1 advances this attribute once per instance, so all six corners of a quad read
    // the same billboard.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleBillboard),
                          reinterpret_cast<void*>(offsetof(ParticleBillboard, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void ParticlePass::Clear() {
    additive_.clear();
    alpha_.clear();
}

void ParticlePass::Add(const ParticleSystem& system) {
    system.AppendBillboards(system.Settings().blend == ParticleBlend::Additive ? additive_ : alpha_);
}

void ParticlePass::DrawList(std::vector<ParticleBillboard>& list, RenderStats& stats) {
    if (list.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Both lists share this buffer: each upload replaces the whole store after the previous list's
    // draw has been issued.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.size() * sizeof(ParticleBillboard)), list.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(list.size()));
    stats.drawCalls += 1;
    stats.particles += int(list.size());
    stats.triangles += 2LL * (long long)list.size();
}

void ParticlePass::Draw(const Camera& camera, glm::ivec2 viewport, RenderStats& stats) {
    if (additive_.empty() && alpha_.empty()) return;
    program_.Use();
    program_.Set("uViewProjection", camera.ViewProjection(viewport));
    program_.Set("uCameraRight", camera.Right());
    program_.Set("uCameraUp", camera.Up());
    glBindVertexArray(vertexArray_);
    glDisable(GL_CULL_FACE);
    // Particles are still depth-tested if the caller enabled it, but without depth writes they
    // cannot cut holes in one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);

    const glm::vec3 forward = camera.Forward();
    // Alpha blending depends on order, so depths 2, 9 and 5 along the view axis become 9, 5, 2.
    // Additive blending only sums, so that list needs no sort.
    std::sort(alpha_.begin(), alpha_.end(), [&](const ParticleBillboard& a, const ParticleBillboard& b) {
        return glm::dot(a.position - camera.position, forward) > glm::dot(b.position - camera.position, forward);
    });
    // The target's alpha stays as cleared (opaque), so screenshots never come out see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    DrawList(alpha_, stats);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    DrawList(additive_, stats);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Engine
