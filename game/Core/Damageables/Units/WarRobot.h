#pragma once

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace Core::Damageables::Units {

// The walking machine: its legs spin all the time, and each attack is a laser beam held for
// laserVisibleDuration on the point where the target stood when it fired, then one hit
// (never with the siege bonus). Its wreck burns when it dies.
class WarRobot : public Unit {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.WarRobot")

public:
    static constexpr float BEAM_END_DESTROY_MARGIN = 0.3f;

    void Die() override;

    // The beam's two points as the last shot set them.
    Engine::LineRenderer* Beam() const { return lineRenderer.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        Unit::VisitFields(v);
        v("legs", legs);
        v("legsRotateSpeed", legsRotateSpeed, Engine::Between(0, 1e5));
        v("lineRenderer", lineRenderer);
        v("laserSpawnPosition", laserSpawnPosition);
        v("laserVisibleDuration", laserVisibleDuration, Engine::Seconds);
        v("beamStart", beamStart);
        v("beamEndPrefab", beamEndPrefab);
        v("destroyEffect", destroyEffect);
    }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void Attack() override;

    Engine::Ref<Engine::Transform> legs;
    float legsRotateSpeed = 45.0f;
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    Engine::Ref<Engine::Transform> laserSpawnPosition;
    float laserVisibleDuration = 0.35f;
    Engine::Ref<Engine::ParticleEffect> beamStart;
    Engine::TemplateRef<Engine::ParticleEffect> beamEndPrefab;
    Engine::Ref<Engine::ParticleEffect> destroyEffect;

private:
    Engine::Routine ShootLaser();
    void ShowBeam(bool shown);
};

}  // namespace Core::Damageables::Units
