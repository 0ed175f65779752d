/*
 * Blasts and stuns at once when the skill fires, after the base step has reset the charge.
 */
#include "game/Core/Skills/Supernova.h"

#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/Skills/SkillHit.h"

namespace Core::Skills {

SIEGEDROP_REGISTER_COMPONENT(Supernova);

void Supernova::Activate(const glm::vec3& position) {
    DamageSkill::Activate(position);
    SpawnParticleEffect(position + glm::vec3(0.0f, EFFECT_HEIGHT, 0.0f), glm::quat(1, 0, 0, 0));
    HitNova(position);
}

void Supernova::HitNova(const glm::vec3& position) {
    SkillHit::HitEnemies(GetWorld(), position, Radius(), [this](Damageables::Damageable& hit) {
        // Whatever is not a unit takes the building factor: with damage 40 and the default factors
        // a unit takes 40, anything else 80.
        const bool unit = dynamic_cast<Damageables::Units::Unit*>(&hit) != nullptr;
        hit.TakeDamage(Damage() * (unit ? DamageMultiplierToUnits() : DamageMultiplierToBuildings()));
        hit.GetStunned(unitFreezeDuration);
    });
    SkillHit::Feedback(GetWorld(), "Supernova");
}

}  // namespace Core::Skills
