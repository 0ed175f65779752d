/*
 * Builds tweens that carry one property of an interface component to a target value. All but
 * DoScale hand a getter and a setter to Linked, which ties the tween to the component's lifetime;
 * DoScale leaves the work to the transform tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {

namespace {
// The getter and setter hold the component by reference, so the link to its lifetime handle must
// be set before the tween is handed out. Callers spell out T because it cannot be deduced from a
// lambda; C is deduced.
template <class T, class C>
Tween Linked(C& component, std::function<T()> get, std::function<void(const T&)> set, T to, float duration) {
    Tween tween = To<T>(std::move(get), std::move(set), to, duration);
    tween.SetLink(component.LifetimeHandle());
    return tween;
}
}  // namespace

Tween DoFade(Graphic& g, float alpha, float duration) {
    // Writes w alone, so red, green and blue can change while the fade runs.
    return Linked<float>(
        g, [&g] { return g.color.w; }, [&g](const float& a) { g.color.w = a; }, alpha, duration);
}

Tween DoColor(Graphic& g, const glm::vec4& color, float duration) {
    return Linked<glm::vec4>(
        g, [&g] { return g.color; }, [&g](const glm::vec4& c) { g.color = c; }, color, duration);
}

Tween DoFillAmount(Image& image, float amount, float duration) {
    return Linked<float>(
        image, [&image] { return image.fillAmount; }, [&image](const float& f) { image.SetFillAmount(f); }, amount,
        duration);
}

Tween DoAnchorPos(RectTransform& r, const glm::vec2& position, float duration) {
    return Linked<glm::vec2>(
        r, [&r] { return r.anchoredPosition; }, [&r](const glm::vec2& p) { r.anchoredPosition = p; }, position,
        duration);
}

Tween DoAnchorPosY(RectTransform& r, float y, float duration) {
    // Leaves x untouched, so other code may move the element sideways meanwhile.
    return Linked<float>(
        r, [&r] { return r.anchoredPosition.y; }, [&r](const float& v) { r.anchoredPosition.y = v; }, y, duration);
}

Tween DoSizeDelta(RectTransform& r, const glm::vec2& size, float duration) {
    return Linked<glm::vec2>(
        r, [&r] { return r.sizeDelta; }, [&r](const glm::vec2& s) { r.sizeDelta = s; }, size, duration);
}

Tween DoScale(RectTransform& r, float scale, float duration) {
    // The Transform argument selects the overload of the transform tweens, so this does not call
    // itself.
    return DoScale(r.GetTransform(), scale, duration);
}

}  // namespace Engine::Tweens
