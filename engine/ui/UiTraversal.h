#pragma once

#include <functional>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace Engine {

class Canvas;
class World;

// An interface object reached while walking a canvas, with where it lies.
struct UiNode {
    SceneObject* object = nullptr;
    RectTransform::Placement placement;

    // Pixels per canvas unit for this element, its scale included (font sizes, borders).
    float PixelsPerUnit() const { return placement.pixelsPerUnit * placement.toCanvas.scale.y; }
};

// Walks interfaces in drawing order: canvases by sortOrder (then age), and in each canvas
// parents before their children and earlier siblings before later ones. So what comes
// later is drawn over what came before. Inactive objects and their children are skipped.
class UiTraversal {
public:
    static std::vector<Canvas*> CanvasesInDrawOrder(World& world);
    static void Visit(Canvas& canvas, const std::function<void(const UiNode&)>& visitor);
};

}  // namespace Engine
