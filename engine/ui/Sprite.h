#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

// A picture in an atlas: where it lies (uv, 0..1 of the atlas, y downwards) and, for
// panels that stretch, the border in pixels that keeps its size (left, top, right, bottom).
struct Sprite {
    std::string name;
    UiTextureKey texture = UiTextureKey::Sprites;
    UiRect uv{{0, 0}, {1, 1}};
    glm::vec2 pixelSize{0.0f};
    glm::vec4 border{0.0f};

    bool HasBorder() const { return border != glm::vec4(0.0f); }
};

}  // namespace Engine
