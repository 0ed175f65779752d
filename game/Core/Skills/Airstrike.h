#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Skills/DamageSkill.h"

namespace Core::Skills {

// An instant strike at the tapped point: every enemy thing in the radius takes the damage,
// buildings damageMultiplierToBuildings times as much.
class Airstrike : public DamageSkill {
    SIEGEDROP_COMPONENT("Core.Skills.Airstrike")

public:
    static constexpr float SOUND_VOLUME = 6.7f;

    void Activate(const glm::vec3& position) override;

private:
    void HitAirstrike(const glm::vec3& position);
};

}  // namespace Core::Skills
