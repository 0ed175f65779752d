#include "game/UI/Tutorial/TutorialFinger.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "game/Utils/Util.h"

namespace UI::Tutorial {

SIEGEDROP_REGISTER_COMPONENT(TutorialFinger);

void TutorialFinger::OnEnabled() {
    StartRoutine(TapLoop());
}

// Hiding stops the routine; the ripple's tweens stop with it, so that a new showing does
// not find the last one's tweens still pulling at the ripple.
void TutorialFinger::OnDisabled() {
    rippleScale.Kill();
    rippleFade.Kill();
}

void TutorialFinger::ShowPicture(const Engine::SpriteName& picture) {
    if (Engine::Image* image = fingerImage.Get()) image->sprite = picture;
}

Engine::Routine TutorialFinger::TapLoop() {
    while (true) {
        ShowPicture(fingerClicked);
        if (Engine::Image* ripple = circle.Get()) {
            ripple->GetTransform().SetLocalScale(glm::vec3(1.0f));
            ripple->SetAlpha(1.0f);
            rippleScale = Engine::Tweens::DoScale(ripple->GetTransform(), circleEndScale, circleDisappearanceDuration);
            rippleFade = Engine::Tweens::DoFade(*ripple, 0.0f, circleDisappearanceDuration);
        }
        Utils::Util::InvokeU(
            *this, [this] { ShowPicture(fingerDefault); }, circleDisappearanceDuration);
        co_await Engine::WaitForSeconds(circleDisappearanceDuration * 1.5f);
    }
}

}  // namespace UI::Tutorial
