#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Damageables/Buildings/StraightTurretProjectile.h"

namespace Core::Damageables::Buildings {

// A straight shot that also freezes every player-side thing within hitRadius of its impact
// for freezeDuration seconds, before it deals its damage.
class TurretFreezingProjectile : public StraightTurretProjectile {
    SIEGEDROP_COMPONENT("Core.Damageables.Buildings.TurretFreezingProjectile")

public:
    float FreezeDuration() const { return freezeDuration; }

    void HandleProjectileHit(Damageable* damageable) override;

    void VisitFields(Engine::FieldVisitor& v) override {
        StraightTurretProjectile::VisitFields(v);
        v("freezeDuration", freezeDuration, Engine::Seconds);
    }

private:
    float freezeDuration = 2.0f;
};

}  // namespace Core::Damageables::Buildings
