/*
 * Circles the object around middlePoint while the state is Start, then tweens it back to the pose
 * stored in OnCreated once the state turns to Playing. The subscription that triggers the return
 * lasts from OnEnabled to OnDisabled.
 */
#include "game/Utils/CameraRotate.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/GameManager.h"

namespace Utils {

SIEGEDROP_REGISTER_COMPONENT(CameraRotate);

void CameraRotate::OnCreated() {
    defaultPosition = GetTransform().Position();
    defaultRotation = GetTransform().Rotation();
}

void CameraRotate::OnEnabled() {
    gameManager.Reset(&Core::GameManager::Instance());
    gameManager->OnStateChanged.Subscribe(this, [this](Core::GameState state) { OnStateChanged(state); });
}

void CameraRotate::OnDisabled() {
    if (gameManager) gameManager->OnStateChanged.UnsubscribeOwner(this);
    gameManager.Reset();
}

void CameraRotate::OnStateChanged(Core::GameState state) {
    if (state != Core::GameState::Playing) return;
    // Tweens left from an earlier return would write the same transform as the new pair.
    moveBack.Kill();
    turnBack.Kill();
    moveBack = Engine::Tweens::DoMove(GetTransform(), defaultPosition, RETURN_DURATION);
    turnBack = Engine::Tweens::DoRotateQuaternion(GetTransform(), defaultRotation, RETURN_DURATION);
}

void CameraRotate::OnUpdate() {
    if (!gameManager || gameManager->State() != Core::GameState::Start) return;
    // Position and facing turn together, so the camera keeps looking inward.
    const float degrees = rotationSpeed * GetWorld().DeltaTime();
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3{0.0f, 1.0f, 0.0f});
    Engine::Transform& transform = GetTransform();
    // Turning only the offset about the vertical axis keeps distance and height; at the default 10
    // degrees per second a circle takes 36 seconds.
    transform.SetPosition(middlePoint + turn * (transform.Position() - middlePoint));
    transform.SetRotation(turn * transform.Rotation());
}

}  // namespace Utils
