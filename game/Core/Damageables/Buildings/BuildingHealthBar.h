#pragma once

#include <cstdint>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Core/Damageables/Damageable.h"

namespace Core::Damageables::Buildings {

// A bar in the scene over a damageable that slides to its health ratio after every change,
// always lies parallel to the screen, and goes when the damageable dies.
class BuildingHealthBar : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.Damageables.Buildings.BuildingHealthBar")

public:
    static constexpr float DefaultUpdateBarDuration = 0.4f;

    // The fill as the bar shows it, within [0, 1].
    float Fill() const;

    void VisitFields(Engine::FieldVisitor& v) override {
        v("damageable", damageable);
        v("healthFillBar", healthFillBar);
        v("updateBarDuration", updateBarDuration, Engine::Seconds);
    }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    void OnHealthChanged(float ratio);
    void OnDeath();
    void SetFill(float fill);
    void KillUpdateTwins();

    Engine::Ref<Damageable> damageable;
    Engine::Ref<Engine::WorldBarRenderer> healthFillBar;
    float updateBarDuration = DefaultUpdateBarDuration;
    Engine::Tween updateBarTween;
    Engine::Ref<Engine::CameraComponent> mainCamera;
    Engine::Ref<Damageable> subscribedTo;
    // The camera and the change stamps of both transforms when the bar last turned.
    const Engine::CameraComponent* facedCamera = nullptr;
    std::uint64_t facedCameraStamp = 0;
    std::uint64_t facedBarStamp = 0;
};

}  // namespace Core::Damageables::Buildings
