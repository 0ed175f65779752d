#pragma once

#include "engine/render/RenderItems.h"

namespace Engine {

class World;
class Renderer;

// Draws a running world: gathers what its mesh renderers, particle effects, lines and bars
// show and submits it to a renderer. Particle effects advance every frame, with or without
// a window, so their timing is the same in a headless run.
class RenderScene {
public:
    explicit RenderScene(World& world);
    static RenderScene& Of(World& world);

    // Submits the frame (camera, light, every visible item); the caller begins and ends it.
    void Submit(Renderer& renderer, glm::ivec2 screenSize);

private:
    void AdvanceEffects(float dt);
    World& world_;
};

}  // namespace Engine
