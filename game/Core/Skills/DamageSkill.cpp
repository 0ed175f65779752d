#include "game/Core/Skills/DamageSkill.h"

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Utils/Util.h"

namespace Core::Skills {

namespace {
constexpr float EFFECT_LINGER = 0.5f;
}

void DamageSkill::VisitFields(Engine::FieldVisitor& v) {
    Skill::VisitFields(v);
    v("radius", radius, Engine::Positive(Engine::MaxSize));
    v("damage", damage, Engine::Between(0, 1e7));
    v("damageMultiplierToBuildings", damageMultiplierToBuildings, Engine::Between(0, 1000));
    v("damageMultiplierToUnits", damageMultiplierToUnits, Engine::Between(0, 1000));
    v("psPrefab", psPrefab);
}

void DamageSkill::OnStart() {
    // The base OnStart must run first, because it fetches the upgrade entry read here. Each stat
    // is passed in as its own base value and overwritten, so a second run would apply the upgrade
    // twice.
    Skill::OnStart();
    // Without an upgrade entry (a configuration error, logged by the lookup) the template's
    // own values stay.
    if (const auto& upgrade = GetSkillUpgrade()) {
        damage = upgrade->GetStatFromCurrentLevel(damage);
        radius = upgrade->GetStatFromCurrentLevel(radius);
    }
}

void DamageSkill::SpawnParticleEffect(const glm::vec3& position, const glm::quat& rotation) {
    if (!psPrefab) return;
    Engine::SceneObject& object = Engine::Instantiate(*psPrefab.asset, position, rotation);
    Engine::ParticleEffect* effect = object.GetComponentInChildren<Engine::ParticleEffect>();
    if (effect) effect->Play();
    const float lifetime = (effect ? effect->Duration() : 0.0f) + EFFECT_LINGER;
    Engine::Ref<Engine::SceneObject> spawned(&object);
    Utils::Util::InvokeU(
        *this,
        [spawned] {
            if (Engine::SceneObject* o = spawned.Get()) o->GetWorld().Destroy(*o);
        },
        lifetime);
}

}  // namespace Core::Skills
