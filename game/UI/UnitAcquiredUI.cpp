/*
 * Plays the reveal of an acquired unit and closes it on a claim. Each enabling grows the icon from
 * nothing while a routine turns it, and a delayed call starts the glow once the same duration has
 * passed. Creation records the icon's rotation and the glow's scale, which disabling puts back for
 * the next showing. Initialize fills in the name and picture independently of the animation, and
 * claiming deactivates the panel and then saves progress.
 */
#include "game/UI/UnitAcquiredUI.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/Utils/Util.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(UnitAcquiredUI);

void UnitAcquiredUI::OnCreated() {
    if (unitIcon) iconRestRotation = unitIcon->GetTransform().LocalRotation();
    if (iconGlow) glowRestScale = iconGlow->GetTransform().LocalScale();
    if (Engine::Button* claim = claimButton.Get()) claim->onClick.Subscribe(this, [this] { Claim(); });
}

void UnitAcquiredUI::OnEnabled() {
    // The glow stays hidden until StartGlowPulse activates it, when the icon has finished growing.
    if (iconGlow) iconGlow->Object().SetActive(false);
    if (Engine::Image* icon = unitIcon.Get()) {
        Engine::Transform& t = icon->GetTransform();
        t.SetLocalScale(glm::vec3(0.0f));
        iconScaleTween = Engine::Tweens::DoScale(t, 1.0f, unitIconScaleDuration).SetLink(*icon);
    }
    StartRoutine(RotateIcon(unitIconScaleDuration));
    Utils::Util::InvokeU(
        *this, [this] { StartGlowPulse(); }, unitIconScaleDuration);
}

// A showing that is cut short leaves nothing running into the next one.
void UnitAcquiredUI::OnDisabled() {
    iconScaleTween.Kill();
    glowPulse.Kill();
    // RotateIcon starts from the icon's current angles, so a turn cut short would otherwise leave
    // the next showing askew.
    if (unitIcon) unitIcon->GetTransform().SetLocalRotation(iconRestRotation);
    if (iconGlow) iconGlow->GetTransform().SetLocalScale(glowRestScale);
}

void UnitAcquiredUI::StartGlowPulse() {
    Engine::Image* glow = iconGlow.Get();
    if (!glow) return;
    glow->Object().SetActive(true);
    // The scale swings from its rest value to 0.9 and back, 1.4 seconds each way, until OnDisabled
    // kills the tween.
    glowPulse = Engine::Tweens::DoScale(glow->GetTransform(), GlowPulseScale, GlowPulseDuration)
                    .SetLoops(-1, Engine::LoopType::Yoyo)
                    .SetEase(Engine::Ease::Linear)
                    .SetLink(*glow);
}

// One full turn about the vertical axis; the other two angles stay as they were.
Engine::Routine UnitAcquiredUI::RotateIcon(float duration) {
    Engine::Image* icon = unitIcon.Get();
    if (!icon) co_return;
    // The routine sleeps between frames, so the icon is looked up again through this reference
    // after each wait, and the turn ends if it is gone.
    Engine::Ref<Engine::Image> iconRef(icon);
    const glm::vec3 start = icon->GetTransform().LocalEulerAngles();
    const float endAngle = start.y + 360.0f;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += GetWorld().DeltaTime();
        Engine::Image* turning = iconRef.Get();
        if (!turning) co_return;
        const float t = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
        // From a start of 30 degrees, halfway gives 210, and the end, 390, wraps back to 30.
        const float angle = std::fmod(start.y + (endAngle - start.y) * t, 360.0f);
        turning->GetTransform().SetLocalEulerAngles({start.x, angle, start.z});
        if (elapsed < duration) co_await Engine::NextFrame();
    }
}

void UnitAcquiredUI::Initialize(const ::Core::UnitTemplate& unit) {
    const auto* kind = ::Core::PrefabStorage::Instance().UnitOf(unit);
    // A unit with no stored prefab leaves the name and icon as they were.
    if (!kind) return;
    if (unitNameText) unitNameText->SetText(kind->UnitName());
    if (unitIcon) unitIcon->sprite = kind->UnitIcon();
}

void UnitAcquiredUI::Claim() {
    Object().SetActive(false);
    SaveLoad::SaveLoadManager::Instance().SaveProgress();
}

}  // namespace UI
