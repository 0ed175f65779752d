/*
 * Walks the root canvas's elements and collects the graphics that hold the point, giving an empty
 * list when there is no canvas or the raycaster is inactive.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(GraphicRaycaster);

Canvas* GraphicRaycaster::GetCanvas() const {
    return Canvas::RootCanvasOf(Object());
}

std::vector<Graphic*> GraphicRaycaster::Raycast(glm::vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    Canvas* canvas = GetCanvas();
    if (!canvas || !IsActiveAndEnabled()) return hits;
    UiTraversal::Visit(*canvas, [&](const UiNode& node) {
        for (Graphic* graphic : node.object->GetComponents<Graphic>()) {
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
            if (node.placement.ScreenRect().Contains(screenPoint)) hits.push_back(graphic);
        }
    });
    // The walk gathers hits from bottom to top, so reversing puts the topmost first; several
    // graphics on one object are reversed too.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace Engine
