#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// What the event system knows about the finger while it dispatches an event. Positions are
// framebuffer pixels, origin top left.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};  // since the last event
    // The interface graphics under the finger now, topmost first.
    std::vector<Ref<Graphic>> hits;
    Ref<SceneObject> pointerPress;  // the object that took the press (receives up and click)
    Ref<SceneObject> pointerDrag;   // the object that receives the drag events
    Ref<SceneObject> pointerEnter;  // the element the finger is over now (it has entered it)
    bool dragging = false;
    bool eligibleForClick = false;

    // The object of the topmost graphic under the finger, or nullptr.
    SceneObject* CurrentRaycastObject() const {
        for (const auto& hit : hits) {
            if (hit) return &hit->Object();
        }
        return nullptr;
    }
};

}  // namespace Engine
