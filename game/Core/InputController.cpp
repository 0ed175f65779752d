/*
 * Each update clears the three flags, then fills them and the ray from one source chosen by
 * isTouchInterface: the first touch or the mouse. Both paths ask UiClicksChecker before they store
 * anything, and both aim through AimRayAt, which looks for the main camera again when its
 * reference is empty. FingerPosition stands apart: it reads the input directly, whatever the game
 * state or the interface check say.
 */
#include "game/Core/InputController.h"

#include "engine/input/Input.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/Core/GameManager.h"
#include "game/Utils/UiClicksChecker.h"
#include "game/Utils/Util.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(InputController);

namespace {
constexpr int LEFT_BUTTON = 1;
}

void InputController::OnCreated() {
    // OnUpdate and FingerPosition fetch the input through Input::Of, so it is installed in this
    // world first.
    Engine::Input::Install(GetWorld());
    mainCamera.Reset(Engine::CameraComponent::Main());
    isTouchInterface = Utils::Util::IsTouchInterface;
}

void InputController::OnUpdate() {
    if (!GameManager::Instance().IsPlaying()) return;
    // Cleared before reading because ReadTouch and ReadPointer may return early; a frame without a
    // touch then ends with all three false.
    hasLeftUp = false;
    hasLeftClicked = false;
    isPressingLeft = false;
    const Engine::Input& input = Engine::Input::Of(GetWorld());
    if (isTouchInterface) {
        ReadTouch(input);
    } else {
        ReadPointer(input);
    }
}

void InputController::ReadTouch(const Engine::Input& input) {
    const auto touch = input.FirstTouch();
    if (!touch || Utils::UiClicksChecker::Instance().IsUiClicked()) return;
    // Aimed before the phase is looked at, so the frame in which the touch ends also has its ray,
    // at the release point.
    AimRayAt(touch->position);
    switch (touch->phase) {
    case Engine::TouchPhase::Moved:
    case Engine::TouchPhase::Stationary: isPressingLeft = true; break;
    case Engine::TouchPhase::Ended:
    case Engine::TouchPhase::Canceled: hasLeftUp = true; break;
    case Engine::TouchPhase::Began: hasLeftClicked = true; break;
    }
}

void InputController::ReadPointer(const Engine::Input& input) {
    if (Utils::UiClicksChecker::Instance().IsUiClicked()) return;
    hasLeftClicked = input.GetMouseButtonDown(LEFT_BUTTON);
    isPressingLeft = input.GetMouseButton(LEFT_BUTTON);
    hasLeftUp = input.GetMouseButtonUp(LEFT_BUTTON);
    AimRayAt(input.MousePosition());
}

void InputController::AimRayAt(glm::vec2 screenPoint) {
    Engine::CameraComponent* camera = MainCamera();
    // Without a camera the previous ray stays, though the flags of this frame are still set.
    if (!camera) return;
    const glm::ivec2 screen(Engine::Canvas::ScreenSize(GetWorld()));
    touchRay = camera->ScreenPointToRay(screenPoint, screen);
}

Engine::CameraComponent* InputController::MainCamera() {
    // A level whose camera came after the controller still gets its ray.
    if (!mainCamera) mainCamera.Reset(Engine::CameraComponent::Main());
    return mainCamera.Get();
}

glm::vec3 InputController::FingerPosition() const {
    const Engine::Input& input = Engine::Input::Of(GetWorld());
    if (!isTouchInterface) return {input.MousePosition(), 0.0f};
    const auto touch = input.FirstTouch();
    return touch ? glm::vec3(touch->position, 0.0f) : glm::vec3(0.0f);
}

}  // namespace Core
