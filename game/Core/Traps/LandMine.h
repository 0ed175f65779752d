#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Traps/Trap.h"

namespace Core::Traps {

// Blows up under the first unit of either side: every unit within damageRadius, of both
// sides and the one that stepped on it included, takes `damage`; buildings are spared.
class LandMine : public Trap {
    SIEGEDROP_COMPONENT("Core.Traps.LandMine")

public:
    int Damage() const { return damage; }
    float DamageRadius() const { return damageRadius; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("damage", damage, Engine::Between(0, 1e7));
        v("damageRadius", damageRadius, Engine::Positive(Engine::MaxSize));
        v("burstEffectPrefab", burstEffectPrefab);
    }

protected:
    void OnUnitEnter(Unit& unit) override;

private:
    int damage = 100;
    float damageRadius = 2.5f;
    Engine::TemplateRef<Engine::ParticleEffect> burstEffectPrefab;
};

}  // namespace Core::Traps
