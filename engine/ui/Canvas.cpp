/*
 * Keeps the screen's pixel size in the world's UiScreen and works out the scale from it on each
 * call, so a new size or match shows at the next query.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/World.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(Canvas);

void Canvas::SetScreenSize(World& world, glm::vec2 pixels) {
    world.Global<UiScreen>().pixels = pixels;
}

glm::vec2 Canvas::ScreenSize(World& world) {
    return world.Global<UiScreen>().pixels;
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = ScreenSize(GetWorld());
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // This is a weighted geometric mean: ratios 2 and 0.5 at match 0.5 give exp2(0) = 1, not 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiRect Canvas::CanvasRect() const {
    return {{0.0f, 0.0f}, ScreenSize(GetWorld()) / ScaleFactor()};
}

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        // Walking on to the root lets a higher canvas replace a nested one.
        if (auto* canvas = t->Object().GetComponent<Canvas>()) found = canvas;
    }
    return found;
}

}  // namespace Engine
