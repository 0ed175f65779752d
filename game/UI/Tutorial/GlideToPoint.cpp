/*
 * Builds the linear tween that gliding components share, reading and writing the element's local
 * position through the ElementPosition helpers.
 */
#include "game/UI/Tutorial/GlideToPoint.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/Utils/UI/ElementPosition.h"

namespace UI::Tutorial {

Engine::Tween GlideToPoint::StartGlide() {
    Engine::SceneObject& element = Object();
    // Both lambdas hold the element by reference, so the tween depends on its link to the element.
    return Engine::Tweens::To<glm::vec3>([&element] { return Utils::UI::LocalPositionOf(element); },
                                         [&element](const glm::vec3& p) { Utils::UI::SetLocalPositionOf(element, p); },
                                         glm::vec3(endX, endY, 0.0f), fingerMoveDuration)
        .SetEase(Engine::Ease::Linear)
        .SetLink(element);
}

}  // namespace UI::Tutorial
