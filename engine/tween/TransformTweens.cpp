/*
 * Builds tweens that read and write one property of a transform through a getter and a setter.
 * Linked passes the pair to To, which adds the tween to the current world, and then ties it to the
 * object's lifetime. The getter runs when the tween starts, after its delay, so movement before
 * that moment still counts.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/SceneObject.h"

namespace Engine::Tweens {

namespace {
template <class T>
Tween Linked(Transform& t, std::function<T()> get, std::function<void(const T&)> set, T to, float duration) {
    Tween tween = To<T>(std::move(get), std::move(set), to, duration);
    // The callers' lambdas hold the transform by reference, so the tween must end with the object
    // or they would dangle.
    tween.SetLink(t.Object().LifetimeHandle());
    return tween;
}
}  // namespace

Tween DoMove(Transform& t, const glm::vec3& to, float duration) {
    return Linked<glm::vec3>(
        t, [&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, to, duration);
}

Tween DoLocalMove(Transform& t, const glm::vec3& to, float duration) {
    return Linked<glm::vec3>(
        t, [&t] { return t.LocalPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, to, duration);
}

Tween DoMoveY(Transform& t, float to, float duration) {
    return Linked<float>(
        t, [&t] { return t.Position().y; },
        [&t](const float& y) {
            // Reads the position afresh on every step and replaces only y, so something else can
            // move x and z meanwhile.
            glm::vec3 p = t.Position();
            p.y = y;
            t.SetPosition(p);
        },
        to, duration);
}

Tween DoLocalMoveY(Transform& t, float to, float duration) {
    return Linked<float>(
        t, [&t] { return t.LocalPosition().y; },
        [&t](const float& y) {
            glm::vec3 p = t.LocalPosition();
            p.y = y;
            t.SetLocalPosition(p);
        },
        to, duration);
}

Tween DoRotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    // Slerp takes the shorter arc: from 0 to 270 degrees about one axis turns 90 degrees the other
    // way.
    return DoRotateQuaternion(t, EulerDegrees(eulerDegrees), duration);
}

Tween DoRotateQuaternion(Transform& t, const glm::quat& to, float duration) {
    return Linked<glm::quat>(
        t, [&t] { return t.Rotation(); }, [&t](const glm::quat& q) { t.SetRotation(q); }, to, duration);
}

Tween DoLocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    return Linked<glm::quat>(
        t, [&t] { return t.LocalRotation(); }, [&t](const glm::quat& q) { t.SetLocalRotation(q); },
        EulerDegrees(eulerDegrees), duration);
}

Tween DoScale(Transform& t, const glm::vec3& to, float duration) {
    return Linked<glm::vec3>(
        t, [&t] { return t.LocalScale(); }, [&t](const glm::vec3& s) { t.SetLocalScale(s); }, to, duration);
}

Tween DoScale(Transform& t, float to, float duration) {
    return DoScale(t, glm::vec3(to), duration);
}

// No link is set here, so whatever setter captures must outlive the tween unless the caller adds
// one with SetLink.
Tween DoFloat(float from, float to, float duration, std::function<void(float)> setter) {
    return To<float>([from] { return from; }, [setter = std::move(setter)](const float& v) { setter(v); }, to,
                     duration);
}

}  // namespace Engine::Tweens
