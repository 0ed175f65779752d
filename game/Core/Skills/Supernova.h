#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Skills/DamageSkill.h"

namespace Core::Skills {

// An instant freezing blast at the tapped point: enemy units take damage x
// damageMultiplierToUnits, everything else damage x damageMultiplierToBuildings, and every
// one of them is stunned for unitFreezeDuration seconds after its damage.
class Supernova : public DamageSkill {
    SIEGEDROP_COMPONENT("Core.Skills.Supernova")

public:
    static constexpr float EFFECT_HEIGHT = 1.0f;

    float UnitFreezeDuration() const { return unitFreezeDuration; }

    void Activate(const glm::vec3& position) override;

    void VisitFields(Engine::FieldVisitor& v) override {
        DamageSkill::VisitFields(v);
        v("unitFreezeDuration", unitFreezeDuration, Engine::Seconds);
    }

private:
    void HitNova(const glm::vec3& position);

    float unitFreezeDuration = 1.5f;
};

}  // namespace Core::Skills
