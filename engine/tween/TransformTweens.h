#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Tweens {

// Tweens of a transform; each ends quietly when the transform's object is destroyed.
Tween DoMove(Transform& t, const glm::vec3& to, float duration);
Tween DoLocalMove(Transform& t, const glm::vec3& to, float duration);
Tween DoMoveY(Transform& t, float to, float duration);
Tween DoLocalMoveY(Transform& t, float to, float duration);
Tween DoRotate(Transform& t, const glm::vec3& eulerDegrees, float duration);
Tween DoRotateQuaternion(Transform& t, const glm::quat& to, float duration);
Tween DoLocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration);
Tween DoScale(Transform& t, const glm::vec3& to, float duration);
Tween DoScale(Transform& t, float to, float duration);
// A float from `from` to `to`, written to setter on every update.
Tween DoFloat(float from, float to, float duration, std::function<void(float)> setter);

}  // namespace Engine::Tweens
