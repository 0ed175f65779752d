#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderItems.h"

#include <vector>

namespace Engine {

struct Camera;

// Draws every live particle of the frame as a camera-facing soft disc: one instanced draw
// for the additive ones, one for the alpha-blended ones (sorted far to near).
class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Clear();
    void Add(const ParticleSystem& system);
    void Draw(const Camera& camera, glm::ivec2 viewport, RenderStats& stats);

private:
    void DrawList(std::vector<ParticleBillboard>& list, RenderStats& stats);

    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint cornerBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<ParticleBillboard> additive_;
    std::vector<ParticleBillboard> alpha_;
};

}  // namespace Engine
