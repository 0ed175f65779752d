/*
 * Resolves where an interface element lies by walking up to the root canvas, or to the screen when
 * there is none, and placing each level in the one above. Rects stay unscaled; local scales gather
 * only in toCanvas, and pixelsPerUnit passes down unchanged. Nothing is cached, so every query
 * reflects the current fields and repeats the walk.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(RectTransform);

RectTransform::Placement RectTransform::PlacementOf(const SceneObject& object) {
    // Only the root canvas starts a placement; a nested one is placed like any other object.
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && Canvas::RootCanvasOf(object) == canvas) {
        return {canvas->CanvasRect(), UiFrame{}, canvas->ScaleFactor()};
    }
    Placement parent;
    if (const Transform* p = object.GetTransform().Parent()) {
        parent = PlacementOf(p->Object());
    } else {
        // Not under any canvas: measured in screen pixels.
        parent.rect = {{0.0f, 0.0f}, Canvas::ScreenSize(object.GetWorld())};
    }
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->PlaceIn(parent) : parent;
}

// Anchors at 0 and 1 in a parent 200 wide with pivot 0.25 give 50.
glm::vec2 RectTransform::PivotBase(const UiRect& parentRect) const {
    const glm::vec2 a = parentRect.PointAt(anchorMin);
    const glm::vec2 b = parentRect.PointAt(anchorMax);
    return a + (b - a) * pivot;
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    const glm::vec2 a = parent.rect.PointAt(anchorMin);
    const glm::vec2 b = parent.rect.PointAt(anchorMax);
    const glm::vec2 size = (b - a) + sizeDelta;
    const glm::vec2 pivotPoint = PivotBase(parent.rect) + anchoredPosition;
    Placement placement;
    placement.rect.min = pivotPoint - size * pivot;
    placement.rect.max = placement.rect.min + size;
    const glm::vec2 scale(GetTransform().LocalScale());
    placement.toCanvas.scale = parent.toCanvas.scale * scale;
    // Keeps the pivot fixed under scaling: pivot 100 and scale 2 give offset -100, and 100 * 2 -
    // 100 is 100 again.
    placement.toCanvas.offset = parent.toCanvas.Apply(pivotPoint - scale * pivotPoint);
    placement.pixelsPerUnit = parent.pixelsPerUnit;
    return placement;
}

glm::vec2 RectTransform::ScreenPosition() const {
    const Placement p = PlacementOf(Object());
    const glm::vec2 pivotPoint = p.rect.min + p.rect.Size() * pivot;
    return p.toCanvas.Apply(pivotPoint) * p.pixelsPerUnit;
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
    Placement parent;
    if (const Transform* t = GetTransform().Parent()) {
        parent = PlacementOf(t->Object());
    } else {
        parent.rect = {{0.0f, 0.0f}, Canvas::ScreenSize(GetWorld())};
    }
    const glm::vec2 canvasPoint = screenPoint / parent.pixelsPerUnit;
    // Undoes the parent's map, so its scale must not be zero. The element's own scale is not
    // needed, since it leaves the pivot in place.
    const glm::vec2 inParent = (canvasPoint - parent.toCanvas.offset) / parent.toCanvas.scale;
    anchoredPosition = inParent - PivotBase(parent.rect);
}

void RectTransform::SetSize(glm::vec2 size) {
    const glm::vec2 current = Size();
    // Adding the difference keeps the anchors' span out of it: span 200 with sizeDelta -20 is 180,
    // and asking for 150 makes sizeDelta -50.
    sizeDelta += size - current;
}

void RectTransform::StretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

}  // namespace Engine
