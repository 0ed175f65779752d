#pragma once

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace Core::Damageables::Units {

// The heavy vehicle: one cannon shot per attack, with the siege bonus and an explosion where
// it lands. When it dies it stops everything it still had pending and its wreck burns.
class Tank : public Unit {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.Tank")

public:
    static constexpr float HIT_EFFECT_DESTROY_MARGIN = 0.5f;

    void Die() override;

    void VisitFields(Engine::FieldVisitor& v) override {
        Unit::VisitFields(v);
        v("muzzleFlash", muzzleFlash);
        v("hitEffectPrefab", hitEffectPrefab);
        v("destroyEffect", destroyEffect);
    }

protected:
    void OnCreated() override;
    void Attack() override;

    Engine::Ref<Engine::ParticleEffect> muzzleFlash;
    Engine::TemplateRef<Engine::ParticleEffect> hitEffectPrefab;
    Engine::Ref<Engine::ParticleEffect> destroyEffect;

private:
    Engine::Routine AttackCoroutine();
};

}  // namespace Core::Damageables::Units
