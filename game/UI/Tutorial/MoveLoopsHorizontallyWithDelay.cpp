#include "game/UI/Tutorial/MoveLoopsHorizontallyWithDelay.h"

#include <algorithm>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/Utils/UI/ElementPosition.h"

namespace UI::Tutorial {

SIEGEDROP_REGISTER_COMPONENT(MoveLoopsHorizontallyWithDelay);

// One pass is the slide followed by the rest. Played backward, the pass opens with the rest
// and ends with the slide home, so the element waits twice at the far end and turns at once
// at the start. The pass is a single tween over the slide's and the rest's time, because the
// engine's sequences restart their parts on every loop and cannot play them backward.
void MoveLoopsHorizontallyWithDelay::OnCreated() {
    Engine::SceneObject& element = Object();
    const float startX = Utils::UI::LocalPositionOf(element).x;
    const float slide = fingerMoveDuration;
    const float pass = slide + std::max(delay, 0.0f);
    const float targetX = endX;
    Engine::Tweens::To<float>([] { return 0.0f; },
                              [&element, startX, targetX, slide, pass](const float& progress) {
                                  const float time = progress * pass;
                                  const float share = slide > 0.0f ? std::clamp(time / slide, 0.0f, 1.0f) : 1.0f;
                                  glm::vec3 p = Utils::UI::LocalPositionOf(element);
                                  p.x = startX + (targetX - startX) * share;
                                  Utils::UI::SetLocalPositionOf(element, p);
                              },
                              1.0f, pass)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(std::numeric_limits<int>::max(), Engine::LoopType::Yoyo)
        .SetLink(element);
}

}  // namespace UI::Tutorial
