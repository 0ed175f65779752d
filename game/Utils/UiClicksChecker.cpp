#include "game/Utils/UiClicksChecker.h"

#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Utils/Util.h"

namespace Utils {

SIEGEDROP_REGISTER_COMPONENT(UiClicksChecker);

namespace {
constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 3;
}  // namespace

void UiClicksChecker::OnCreated() {
    raycaster.Reset(Object().GetComponent<Engine::GraphicRaycaster>());
    isTouchInterface = Util::IsTouchInterface;
}

bool UiClicksChecker::IsUiClicked() const {
    const Engine::Input& input = Engine::Input::Of(GetWorld());
    if (isTouchInterface) {
        const auto touch = input.FirstTouch();
        if (!touch || touch->phase == Engine::TouchPhase::Ended || touch->phase == Engine::TouchPhase::Canceled) {
            return false;
        }
        return CheckUiClick(touch->position);
    }
    const bool anyButton = input.GetMouseButtonDown(LEFT_BUTTON) || input.GetMouseButton(LEFT_BUTTON) ||
                           input.GetMouseButtonDown(RIGHT_BUTTON) || input.GetMouseButton(RIGHT_BUTTON);
    return anyButton && CheckUiClick(input.MousePosition());
}

bool UiClicksChecker::CheckUiClick(glm::vec2 screenPosition) const {
    if (const Engine::GraphicRaycaster* own = raycaster.Get()) return own->HitsAnything(screenPosition);
    // Made by the lookup away from any canvas: every canvas's ray caster answers instead, so
    // that a finger on a button still never reaches the battlefield.
    return Engine::UiEventSystem::IsPointerOverUi(GetWorld(), screenPosition);
}

}  // namespace Utils
