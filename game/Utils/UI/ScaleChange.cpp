/*
 * On creation, hands the whole motion to a single linear tween, with no per-frame work here; a
 * loop count of -1 repeats it endlessly.
 */
#include "game/Utils/UI/ScaleChange.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace Utils::UI {

SIEGEDROP_REGISTER_COMPONENT(ScaleChange);

void ScaleChange::OnCreated() {
    Engine::Tween tween = Engine::Tweens::DoScale(GetTransform(), endScale, scaleChangeDuration);
    tween.SetEase(Engine::Ease::Linear);
    if (isLooped) tween.SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace Utils::UI
