/*
 * Clears the passes' queues in BeginFrame and draws what has been queued since in EndFrame. Opaque
 * meshes and world quads come first, then transparent meshes and particles blend over them, and
 * the overlay goes last.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace Engine {

Renderer::Renderer() = default;

void Renderer::BeginFrame(glm::ivec2 targetSize) {
    // At least one pixel each way keeps later size ratios free of division by zero.
    targetSize_ = glm::max(targetSize, glm::ivec2(1));
    meshes_.Clear();
    particles_.Clear();
    worldQuads_.Clear();
    overlay_.Clear();
}

RenderStats Renderer::EndFrame() {
    stats_ = {};
    glViewport(0, 0, targetSize_.x, targetSize_.y);
    glClearColor(clearColor_.x, clearColor_.y, clearColor_.z, clearColor_.w);
    // Depth writes must be on here, since glClear obeys the depth mask.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // The left-handed world flips the winding that faces the camera.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    meshes_.DrawOpaque(camera_, targetSize_, lighting_, stats_);
    worldQuads_.Draw(camera_, targetSize_, stats_);

    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    meshes_.DrawTransparent(camera_, targetSize_, lighting_, stats_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    particles_.Draw(camera_, targetSize_, stats_);
    overlay_.Draw(targetSize_, stats_);
    return stats_;
}

}  // namespace Engine
