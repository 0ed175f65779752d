#pragma once

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CameraComponent;
class Input;
}  // namespace Engine

namespace Core {

// Turns the first touch of each frame into three flags and a ray into the scene, so that
// the spawner and the skills need not read the screen themselves. The flags and the ray are
// refreshed only while a level is played and freeze in every other state. Touches over
// the interface (as UiClicksChecker sees it) set nothing.
class InputController : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.InputController")

public:
    bool IsTouchInterface() const { return isTouchInterface; }
    void SetIsTouchInterface(bool value) { isTouchInterface = value; }
    // The touch began this frame (pointer: the left button went down).
    bool HasLeftClicked() const { return hasLeftClicked; }
    // The touch is held: moved or stationary (pointer: the left button is down).
    bool IsPressingLeft() const { return isPressingLeft; }
    // The touch ended or was cancelled this frame (pointer: the left button went up).
    bool HasLeftUp() const { return hasLeftUp; }
    // The main camera's ray through the finger; kept from the last frame that set it.
    const Engine::Ray& TouchRay() const { return touchRay; }

    // The first touch's screen position as (x, y, 0), or the pointer's off a touch screen.
    // Zero when there is no touch (callers ask only while one exists).
    glm::vec3 FingerPosition() const;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void ReadTouch(const Engine::Input& input);
    void ReadPointer(const Engine::Input& input);
    void AimRayAt(glm::vec2 screenPoint);
    Engine::CameraComponent* MainCamera();

    bool isTouchInterface = true;
    bool hasLeftClicked = false;
    bool isPressingLeft = false;
    bool hasLeftUp = false;
    Engine::Ray touchRay{glm::vec3(0.0f), glm::vec3(0.0f)};
    Engine::Ref<Engine::CameraComponent> mainCamera;
};

}  // namespace Core
