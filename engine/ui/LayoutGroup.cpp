/*
 * Collects the children that a layout may move, hands them with the padded area to the derived
 * class's Arrange, and lets it write each result into a RectTransform through Place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::ForceRebuild() {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        SceneObject& object = child->Object();
        if (!object.ActiveSelf() || object.IsPendingDestroy()) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) children.push_back(rect);
    }
    const UiRect own = RectTransform::PlacementOf(Object()).rect;
    const UiRect area{{padding.left, padding.top}, {own.Width() - padding.right, own.Height() - padding.bottom}};
    Arrange(children, area);
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    child.anchorMin = child.anchorMax = glm::vec2(0.0f);
    child.sizeDelta = size;
    // Both anchors sit at (0, 0), so this offset is where the pivot lands: topLeft (10, 20), size
    // (100, 50) and pivot 0.5 give (60, 45).
    child.anchoredPosition = topLeft + size * child.pivot;
}

}  // namespace Engine
