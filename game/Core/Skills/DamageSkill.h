#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/Template.h"
#include "game/Core/Skills/Skill.h"

namespace Core::Skills {

// A skill that hits an area: the damage and radius of one hit, the factors for buildings and
// units, and the explosion effect. Damage and radius take the skill's upgrade once, when the
// instance is set up, so a level bought during a level counts from the next level on.
class DamageSkill : public Skill {
public:
    float Damage() const { return damage; }
    float Radius() const { return radius; }

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    DamageSkill() = default;

    void OnStart() override;

    float DamageMultiplierToBuildings() const { return damageMultiplierToBuildings; }
    float DamageMultiplierToUnits() const { return damageMultiplierToUnits; }

    // A copy of the explosion effect, playing, gone half a second after its main duration.
    void SpawnParticleEffect(const glm::vec3& position, const glm::quat& rotation);

private:
    float radius = 0.0f;
    float damage = 0.0f;
    float damageMultiplierToBuildings = 2.0f;
    float damageMultiplierToUnits = 1.0f;
    Engine::TemplateRef<Engine::ParticleEffect> psPrefab;
};

}  // namespace Core::Skills
