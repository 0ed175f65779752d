/*
 * Recomputes a camera's vertical field of view from the screen's shape on enabling and on every
 * update.
 */
#include "game/Utils/CameraKeepsWidth.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Utils {

SIEGEDROP_REGISTER_COMPONENT(CameraKeepsWidth);

float CameraKeepsWidth::FieldOfViewFor(float designed, float referenceAspect, float aspect) {
    // The negated tests also reject NaN, and the 0 that Apply passes for a screen without height.
    if (!(aspect > 0.0f) || !(referenceAspect > 0.0f) || aspect >= referenceAspect) return designed;
    // Width follows the half-angle's tangent: 60 degrees designed for 0.5625 becomes about 71.6 at
    // 0.45.
    const float halfTan = std::tan(designed * 0.5f * 3.14159265f / 180.0f) * referenceAspect / aspect;
    return std::min(MaxFieldOfView, 2.0f * std::atan(halfTan) * 180.0f / 3.14159265f);
}

void CameraKeepsWidth::OnCreated() {
    if (const auto* camera = Object().GetComponent<Engine::CameraComponent>())
        designedFieldOfView = camera->fieldOfView;
}

void CameraKeepsWidth::Apply() {
    auto* camera = Object().GetComponent<Engine::CameraComponent>();
    if (!camera) return;
    const glm::vec2 screen = Engine::Canvas::ScreenSize(GetWorld());
    // Starting from the recorded field, not the current one, keeps repeated calls from
    // compounding.
    camera->fieldOfView =
        FieldOfViewFor(designedFieldOfView, referenceAspect, screen.y > 0.0f ? screen.x / screen.y : 0.0f);
}

}  // namespace Utils
