/*
 * Lists a world's root canvases in drawing order, and walks one canvas depth first, calling the
 * visitor on an object before its children. Each step hands the parent's placement down, so the
 * visitor gets finished placements.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

void VisitChildren(const UiNode& node, const std::function<void(const UiNode&)>& visitor) {
    for (Transform* child : node.object->GetTransform().Children()) {
        SceneObject& object = child->Object();
        // Skipping an object here drops its whole subtree, because the recursion happens further
        // down.
        if (!object.ActiveSelf() || object.IsPendingDestroy()) continue;
        // A child without a RectTransform keeps its parent's placement and passes it on to its own
        // children.
        UiNode next{&object, node.placement};
        if (auto* rect = object.GetComponent<RectTransform>()) next.placement = rect->PlaceIn(node.placement);
        visitor(next);
        VisitChildren(next, visitor);
    }
}

}  // namespace

std::vector<Canvas*> UiTraversal::CanvasesInDrawOrder(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && Canvas::RootCanvasOf(canvas->Object()) == canvas)
            canvases.push_back(canvas);
    }
    // The sort must be stable: canvases of equal sortOrder keep the order in which the world
    // listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

void UiTraversal::Visit(Canvas& canvas, const std::function<void(const UiNode&)>& visitor) {
    if (!canvas.IsActiveAndEnabled()) return;
    UiNode root{&canvas.Object(), RectTransform::PlacementOf(canvas.Object())};
    visitor(root);
    VisitChildren(root, visitor);
}

}  // namespace Engine
