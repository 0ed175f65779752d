/*
 * Lets a motion read and write a position without knowing whether its object has a RectTransform.
 * Both functions test for that component in the same way, so a value that was read can be written
 * back to the same place.
 */
#include "game/Utils/UI/ElementPosition.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Utils::UI {

glm::vec3 LocalPositionOf(const Engine::SceneObject& element) {
    const glm::vec3 local = element.GetTransform().LocalPosition();
    if (const auto* rect = element.GetComponent<Engine::RectTransform>()) {
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, local.z};
    }
    return local;
}

void SetLocalPositionOf(Engine::SceneObject& element, const glm::vec3& position) {
    Engine::Transform& transform = element.GetTransform();
    if (auto* rect = element.GetComponent<Engine::RectTransform>()) {
        rect->anchoredPosition = {position.x, position.y};
        // The transform's own x and y are read first and put back, so that this write moves only
        // z.
        glm::vec3 local = transform.LocalPosition();
        local.z = position.z;
        transform.SetLocalPosition(local);
        return;
    }
    transform.SetLocalPosition(position);
}

}  // namespace Utils::UI
