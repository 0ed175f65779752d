#include "game/UI/Tutorial/MoveLoops.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/Utils/UI/ElementPosition.h"

namespace UI::Tutorial {

SIEGEDROP_REGISTER_COMPONENT(MoveLoops);

void MoveLoops::OnCreated() {
    Engine::SceneObject& element = Object();
    Engine::Tweens::To<glm::vec3>(
        [&element] { return Utils::UI::LocalPositionOf(element); },
        [&element](const glm::vec3& p) { Utils::UI::SetLocalPositionOf(element, p); }, glm::vec3(endX, endY, 0.0f),
        fingerMoveDuration)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetLink(element);
}

}  // namespace UI::Tutorial
