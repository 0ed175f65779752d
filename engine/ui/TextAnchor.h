#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Fields.h"

namespace Engine {

// Where something sits inside a box: text in its rect, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// (0..1, 0..1) of the box, (0, 0) being the top left.
inline glm::vec2 AnchorPoint(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

}  // namespace Engine

SIEGEDROP_ENUM_NAMES(Engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                     "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
