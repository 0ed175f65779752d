/*
 * Shows a warning circle when the unit spawner reports a touch in the blocked area, then fades its
 * alpha to zero with a tween. Creation looks up the renderer, the spawner and the enemy manager,
 * and hides the circle until the first trigger. Destruction removes the listener and ends the
 * tween.
 */
#include "game/Core/CircleDisplayManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/UnitSpawner.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(CircleDisplayManager);

void CircleDisplayManager::OnCreated() {
    if (Engine::SceneObject* circle = blockCircle.Get()) {
        // The renderer's colour is the circle's own material: no other object shares it.
        circleRenderer.Reset(circle->GetComponentInChildren<Engine::MeshRenderer>(true));
        circle->SetActive(false);
    } else {
        Engine::Log::Error("CircleDisplayManager: no blockCircle is set; the block circle is never shown");
    }
    Engine::World& world = GetWorld();
    unitSpawner.Reset(world.FindObjectOfType<UnitSpawner>());
    if (UnitSpawner* spawner = unitSpawner.Get()) {
        // The lambda captures this, so the id is kept for OnDestroyed to remove the listener.
        triggerListener = spawner->OnBlockCircleTriggered.Subscribe([this] { ShowBlockCircle(); });
    }
    enemyManager.Reset(world.FindObjectOfType<EnemyManager>());
}

void CircleDisplayManager::OnDestroyed() {
    if (UnitSpawner* spawner = unitSpawner.Get()) spawner->OnBlockCircleTriggered.Unsubscribe(triggerListener);
    fadeTween.Kill();
}

float CircleDisplayManager::CircleAlpha() const {
    const Engine::MeshRenderer* renderer = circleRenderer.Get();
    return renderer ? renderer->color.w : 0.0f;
}

void CircleDisplayManager::ShowBlockCircle() {
    // Without an enemy manager in the scene the circle is still shown.
    if (enemyManager && enemyManager->IsBaseDestroyed()) return;
    Engine::SceneObject* circle = blockCircle.Get();
    Engine::MeshRenderer* renderer = circleRenderer.Get();
    if (!circle || !renderer) return;
    // An older fade left running would go on writing its own alpha over the new one.
    fadeTween.Kill();
    circle->SetActive(true);
    renderer->color.w = targetAlpha;
    // The tween holds a Ref and checks it at each step instead of keeping a raw pointer to the
    // renderer. After the fade the circle stays active at alpha 0.
    Engine::Ref<Engine::MeshRenderer> target(renderer);
    fadeTween = Engine::Tweens::DoFloat(targetAlpha, 0.0f, circleDisplayDuration, [target](float alpha) {
                    if (Engine::MeshRenderer* r = target.Get()) r->color.w = alpha;
                }).SetLink(*renderer);
}

}  // namespace Core
