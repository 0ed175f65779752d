#pragma once

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace Core::Damageables::Units {

// The cheap foot soldier: one rifle shot per attack, landing a tenth of a second after the
// flash, with the siege bonus against buildings.
class RiflemanUnit : public Unit {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.RiflemanUnit")

public:
    static constexpr float SHOT_DELAY = 0.1f;
    static constexpr float SHOT_VOLUME = 0.4f;

    void VisitFields(Engine::FieldVisitor& v) override {
        Unit::VisitFields(v);
        v("muzzleFlash", muzzleFlash);
    }

protected:
    void OnCreated() override;
    void Attack() override;

    Engine::Ref<Engine::ParticleEffect> muzzleFlash;

private:
    Engine::Routine AttackCoroutine();
};

}  // namespace Core::Damageables::Units
