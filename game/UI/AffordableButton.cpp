/*
 * Adds a look and an answer to a buy button. Callers get the component through Of, which binds the
 * button and its price label, then call ShowAffordable when money or price changes and Deny when a
 * tap buys nothing. The first ShowAffordable stores the original colours, and later looks are
 * computed from those. A shake moves only the anchored x, and StopShake puts it back.
 */
#include "game/UI/AffordableButton.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/AudioManager.h"
#include "game/Utils/UI/Theme.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(AffordableButton);

namespace {
constexpr float SHAKES = 3.0f;  // full swings in one shake
}

AffordableButton& AffordableButton::Of(Engine::Button& button, Engine::Text* price) {
    AffordableButton* look = button.Object().GetComponent<AffordableButton>();
    if (!look) look = &button.Object().AddComponent<AffordableButton>();
    look->button.Reset(&button);
    look->price.Reset(price);
    return *look;
}

const AffordableButton::Denials& AffordableButton::DenialsOf(Engine::World& world) {
    return world.Global<Denials>();
}

void AffordableButton::ShowAffordable(bool canPay) {
    Engine::Button* target = button.Get();
    if (!target) return;
    // The looks of the template, taken before the first change.
    if (!remembered) {
        remembered = true;
        normalColor = target->normalColor;
        pressedColor = target->pressedColor;
        if (price) priceColor = price->color;
    }
    affordable = canPay;
    const Utils::UI::Theme& theme = Utils::UI::Theme::Current();
    // Darker, not see-through: the button stays a solid thing that answers a tap.
    const auto dimmed = [&theme](glm::vec4 colour) {
        return glm::vec4(glm::vec3(colour) * glm::vec3(theme.disabledTint), colour.w);
    };
    // Computed from the stored colours, not the current ones, so repeated calls do not darken the
    // button further: 0.8 under a tint of 0.5 gives 0.4 each time.
    target->normalColor = canPay ? normalColor : dimmed(normalColor);
    target->pressedColor = canPay ? pressedColor : dimmed(pressedColor);
    if (price) price->color = canPay ? priceColor : theme.Color("danger");
}

void AffordableButton::Deny() {
    Engine::World& world = GetWorld();
    Denials& denials = world.Global<Denials>();
    ++denials.count;
    denials.lastTime = world.GetTime().unscaledTime;
    Audio::AudioManager::Instance().PlaySound2D(DeniedSound);

    auto* rect = Object().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // Must come before restX is read: a second tap in mid-swing would otherwise take the displaced
    // x as the rest position, and the button would drift.
    StopShake();
    restX = rect->anchoredPosition.x;
    Engine::Ref<Engine::RectTransform> target(rect);
    const float from = restX;
    // A swing that dies away: sin over SHAKES periods, scaled down to nothing at the end.
    shake = Engine::Tweens::DoFloat(0.0f, 1.0f, ShakeDuration,
                                    [target, from](float t) {
                                        if (Engine::RectTransform* r = target.Get()) {
                                            // With t = 1/12 the sine is at its first peak and the
                                            // offset is 16 * 11/12, about 14.7; at t = 1 the
                                            // factor is 0, so the swing ends at the rest position.
                                            r->anchoredPosition.x =
                                                from + ShakeDistance * (1.0f - t) * std::sin(t * SHAKES * 6.2831853f);
                                        }
                                    })
                .SetEase(Engine::Ease::Linear)
                .SetUnscaled()
                .SetLink(*rect);
}

void AffordableButton::OnDisabled() {
    StopShake();
}

void AffordableButton::StopShake() {
    // Without a running shake restX may be old or never set, and writing it back would move the
    // button.
    if (!shake.IsActive()) return;
    shake.Kill();
    if (auto* rect = Object().GetComponent<Engine::RectTransform>()) rect->anchoredPosition.x = restX;
}

}  // namespace UI
