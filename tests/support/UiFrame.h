#pragma once

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRenderSubmitter.h"

namespace Testing {

// One frame of the world's interface, drawn into the window as the game's loop draws it;
// gives what the frame shows.
inline Engine::PixelImage DrawUiFrame(Engine::Window& window, Engine::Renderer& renderer, Engine::UiRenderSubmitter& ui,
                                      Engine::World& world) {
    const glm::ivec2 size = window.BeginFrame();
    renderer.BeginFrame(size);
    ui.Draw(world);
    renderer.EndFrame();
    Engine::PixelImage image = window.ReadPixels();
    window.Present();
    return image;
}

}  // namespace Testing
