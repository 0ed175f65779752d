/*
 * Strikes at once when the skill fires: the base step resets the charge, then the effect, the
 * damage and the feedback follow in the same call.
 */
#include "game/Core/Skills/Airstrike.h"

#include "engine/scene/Transform.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/Skills/SkillHit.h"

namespace Core::Skills {

SIEGEDROP_REGISTER_COMPONENT(Airstrike);

void Airstrike::Activate(const glm::vec3& position) {
    DamageSkill::Activate(position);
    SpawnParticleEffect(position, Engine::EulerDegrees({-90.0f, 0.0f, 0.0f}));
    HitAirstrike(position);
}

void Airstrike::HitAirstrike(const glm::vec3& position) {
    SkillHit::HitEnemies(GetWorld(), position, Radius(), [this](Damageables::Damageable& hit) {
        // Only buildings get a factor; with damage 50 and the default 2.0 a building takes 100 and
        // anything else 50.
        const bool building = dynamic_cast<Damageables::Buildings::Building*>(&hit) != nullptr;
        hit.TakeDamage(building ? Damage() * DamageMultiplierToBuildings() : Damage());
    });
    SkillHit::Feedback(GetWorld(), "Airstrike", SOUND_VOLUME);
}

}  // namespace Core::Skills
