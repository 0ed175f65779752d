/*
 * Keeps a bar in the scene in step with one Damageable: health events start a tween that slides
 * the fill, and a late update turns the bar to match the main camera. OnStart subscribes and
 * remembers the source in subscribedTo, which OnDestroyed uses to unsubscribe. Death destroys the
 * bar's own object, so the same teardown also stops a slide still in progress.
 */
#include "game/Core/Damageables/Buildings/BuildingHealthBar.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

namespace Core::Damageables::Buildings {

SIEGEDROP_REGISTER_COMPONENT(BuildingHealthBar);

void BuildingHealthBar::OnCreated() {
    mainCamera.Reset(Engine::CameraComponent::Main());
    SetFill(1.0f);
}

// Without a damageable the bar stays at the full fill set in OnCreated.
void BuildingHealthBar::OnStart() {
    Damageable* target = damageable.Get();
    if (!target) return;
    target->OnHealthChanged.Subscribe(this, [this](float ratio) { OnHealthChanged(ratio); });
    target->OnDeath.Subscribe(this, [this] { OnDeath(); });
    subscribedTo.Reset(target);
}

void BuildingHealthBar::OnHealthChanged(float ratio) {
    // The old slide must end first, or two tweens would write the fill at once. The new one starts
    // from the fill now shown, so quick hits cause no jump.
    KillUpdateTwins();
    updateBarTween = Engine::Tweens::DoFloat(Fill(), ratio, updateBarDuration, [this](float fill) { SetFill(fill); });
    updateBarTween.SetLink(Object());
}

void BuildingHealthBar::OnLateUpdate() {
    if (!mainCamera) mainCamera.Reset(Engine::CameraComponent::Main());
    const Engine::CameraComponent* camera = mainCamera.Get();
    if (!camera) return;
    Engine::Transform& bar = GetTransform();
    const Engine::Transform& view = camera->GetTransform();
    // Turning again to the same camera from the same place gives the same rotation: a town
    // of standing buildings under a still camera costs no turning at all.
    const std::uint64_t viewStamp = view.ChangeStamp();
    if (camera == facedCamera && viewStamp == facedCameraStamp && bar.ChangeStamp() == facedBarStamp) return;
    bar.LookAt(bar.Position() + view.Forward(), view.Up());
    facedCamera = camera;
    facedCameraStamp = viewStamp;
    // Read after LookAt, since the turn itself changes the bar's stamp; an earlier reading would
    // never match on the next frame.
    facedBarStamp = bar.ChangeStamp();
}

void BuildingHealthBar::OnDeath() {
    GetWorld().Destroy(Object());
}

void BuildingHealthBar::OnDestroyed() {
    if (Damageable* target = subscribedTo.Get()) {
        target->OnHealthChanged.UnsubscribeOwner(this);
        target->OnDeath.UnsubscribeOwner(this);
    }
    KillUpdateTwins();
}

float BuildingHealthBar::Fill() const {
    return healthFillBar ? healthFillBar->fill : 0.0f;
}

void BuildingHealthBar::SetFill(float fill) {
    // Like a fill image, the bar keeps its amount within [0, 1].
    if (Engine::WorldBarRenderer* bar = healthFillBar.Get()) bar->fill = std::clamp(fill, 0.0f, 1.0f);
}

void BuildingHealthBar::KillUpdateTwins() {
    if (updateBarTween.IsActive()) updateBarTween.Kill();
}

}  // namespace Core::Damageables::Buildings
