/*
 * Starts one endless tween on creation that moves an element's local x between its placed position
 * and endX, with no further work per frame here.
 */
#include "game/UI/Tutorial/MoveHorizontally.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/Utils/UI/ElementPosition.h"

namespace UI::Tutorial {

SIEGEDROP_REGISTER_COMPONENT(MoveHorizontally);

void MoveHorizontally::OnCreated() {
    Engine::SceneObject& element = Object();
    Engine::Tweens::To<float>([&element] { return Utils::UI::LocalPositionOf(element).x; },
                              [&element](const float& x) {
                                  // The position is read afresh at each step and only x replaced,
                                  // so changes made to y or z meanwhile are kept.
                                  glm::vec3 p = Utils::UI::LocalPositionOf(element);
                                  p.x = x;
                                  Utils::UI::SetLocalPositionOf(element, p);
                              },
                              endX, fingerMoveDuration)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetLink(element);
}

}  // namespace UI::Tutorial
