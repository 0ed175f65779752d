#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Traps/Trap.h"

namespace Core::Traps {

// Boosts the first player unit that steps on it (Unit::Enhance) and is used up; enemy units
// walk over it and leave it in place.
class BoosterTrap : public Trap {
    SIEGEDROP_COMPONENT("Core.Traps.BoosterTrap")

public:
    float BoostMultiplier() const { return boostMultiplier; }
    float ScaleMultiplier() const { return scaleMultiplier; }
    float BoostDuration() const { return boostDuration; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("boostMultiplier", boostMultiplier, Engine::Positive(100));
        v("scaleMultiplier", scaleMultiplier, Engine::Positive(100));
        v("boostDuration", boostDuration, Engine::Seconds);
    }

protected:
    void OnUnitEnter(Unit& unit) override;

private:
    float boostMultiplier = 1.6f;
    float scaleMultiplier = 1.35f;
    float boostDuration = 2.0f;
};

}  // namespace Core::Traps
