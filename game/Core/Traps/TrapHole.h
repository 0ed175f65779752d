#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Traps/Trap.h"

namespace Core::Traps {

// Hurts the first unit of either side that steps in, then is gone.
class TrapHole : public Trap {
    SIEGEDROP_COMPONENT("Core.Traps.TrapHole")

public:
    int Damage() const { return damage; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("damage", damage, Engine::Between(0, 1e7));
        v("effectPrefab", effectPrefab);
    }

protected:
    void OnUnitEnter(Unit& unit) override;

private:
    int damage = 250;
    Engine::TemplateRef<Engine::ParticleEffect> effectPrefab;
};

}  // namespace Core::Traps
