#pragma once

#include <array>

#include "engine/physics/PhysicsService.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace Core::Damageables::Units {

// Burns its target at short range and singes the opposing units in the flame's path. The
// flame keeps burning while it rests between attacks and goes out when it walks on or has
// nothing to burn. It never deals the siege bonus, and buildings other than the target
// take no splash.
class Flamethrower : public Unit {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.Flamethrower")

public:
    static constexpr float ATTACK_VOLUME = 0.85f;
    // How far past the target the flame reaches, as a share of the distance to it.
    static constexpr float FLAME_REACH = 1.3f;
    static constexpr int MAX_FLAME_HITS = 5;

    bool IsEffectTurnedOn() const { return isEffectTurnedOn; }

    void VisitFields(Engine::FieldVisitor& v) override {
        Unit::VisitFields(v);
        v("raycastRadius", raycastRadius, Engine::Positive(Engine::MaxSize));
        v("fireEffect", fireEffect);
    }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void Attack() override;

    float raycastRadius = 2.0f;
    Engine::Ref<Engine::ParticleEffect> fireEffect;
    bool isEffectTurnedOn = false;

private:
    Engine::Routine AttackCoroutine();
    void Burn(Damageable& victim);
    void TurnFlame(bool on);
    void TerminateAttack();

    // Shared by every flamethrower: filled and read within one step.
    static std::array<Engine::PhysicsHit, MAX_FLAME_HITS> raycastHits;
};

}  // namespace Core::Damageables::Units
