#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Core/GameState.h"

namespace Core {
class GameManager;
}

namespace Utils {

// On the camera's object: circles the middle of the map while the start screen shows, and
// flies back to the working pose (the pose it was created in) when play begins.
class CameraRotate : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.CameraRotate")

public:
    static constexpr float RETURN_DURATION = 1.0f;

    const glm::vec3& DefaultPosition() const { return defaultPosition; }
    const glm::quat& DefaultRotation() const { return defaultRotation; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("rotationSpeed", rotationSpeed, Engine::Between(-3600, 3600));
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void OnStateChanged(Core::GameState state);

    float rotationSpeed = 10.0f;
    const glm::vec3 middlePoint{0.0f};
    glm::vec3 defaultPosition{0.0f};
    glm::quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Core::GameManager> gameManager;
    Engine::Tween moveBack;
    Engine::Tween turnBack;
};

}  // namespace Utils
