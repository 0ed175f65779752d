#pragma once

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace Core::Damageables::Units {

// The machine gunner: a burst of three shots spread over 0.4 s, each with the siege bonus.
// Shots at a target that is gone are skipped at once, so the burst is cut short.
class HeavyInfantryMan : public Unit {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.HeavyInfantryMan")

public:
    static constexpr float BURST_DURATION = 0.4f;
    static constexpr int SHOT_COUNT = 3;

    void VisitFields(Engine::FieldVisitor& v) override {
        Unit::VisitFields(v);
        v("muzzleFlashEffect", muzzleFlashEffect);
    }

protected:
    void OnCreated() override;
    void Attack() override;

    Engine::Ref<Engine::ParticleEffect> muzzleFlashEffect;

private:
    Engine::Routine AttackCoroutine();
};

}  // namespace Core::Damageables::Units
