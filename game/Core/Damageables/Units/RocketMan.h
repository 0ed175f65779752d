#pragma once

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/Damageables/Units/UnitProjectile.h"

namespace Core::Damageables::Units {

// Fires one rocket per attack from its muzzle. With the siege bonus the rocket's damage is
// raised by half, whatever it hits.
class RocketMan : public Unit {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.RocketMan")

public:
    static constexpr float FLASH_OFF_MARGIN = 0.1f;

    void VisitFields(Engine::FieldVisitor& v) override {
        Unit::VisitFields(v);
        v("rocketProjectile", rocketProjectile);
        v("rocketMuzzleEffect", rocketMuzzleEffect);
    }

protected:
    void OnCreated() override;
    void Attack() override;

    Engine::TemplateRef<UnitProjectile> rocketProjectile;
    Engine::Ref<Engine::ParticleEffect> rocketMuzzleEffect;

private:
    Engine::Routine AttackCoroutine();
};

}  // namespace Core::Damageables::Units
