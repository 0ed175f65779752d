#pragma once

#include <span>
#include <vector>

#include "engine/render/RenderItems.h"

namespace UI::Icons {

// The ground a loading-screen picture stands on: a round island of grass over a rim of
// earth, sized to the model's footprint, with a soft shadow under it and a few bushes and
// stones around it.
class PictureIsland {
public:
    // viewYawDegrees: where the picture is taken from (SnapshotView::yawDegrees).
    static std::vector<Engine::MeshInstance> Around(std::span<const Engine::MeshInstance> model, float viewYawDegrees);
    // How far the model reaches from its centre line, on the ground.
    static float FootprintRadius(std::span<const Engine::MeshInstance> model);
};

}  // namespace UI::Icons
