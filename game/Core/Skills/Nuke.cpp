#include "game/Core/Skills/Nuke.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/Skills/SkillHit.h"
#include "game/Utils/Util.h"

namespace Core::Skills {

SIEGEDROP_REGISTER_COMPONENT(Nuke);

void Nuke::Activate(const glm::vec3& position) {
    DamageSkill::Activate(position);

    Engine::Ref<Engine::SceneObject> bomb;
    Engine::Tween fall;
    if (nukePrefab) {
        Engine::SceneObject& made = Engine::Instantiate(
            *nukePrefab.asset, glm::vec3(position.x, initialNukeHeight, position.z), glm::quat(1, 0, 0, 0));
        fall = Engine::Tweens::DoMoveY(made.GetTransform(), 0.0f, nukeDropDuration).SetEase(Engine::Ease::InCirc);
        bomb.Reset(&made);
    }
    Utils::Util::InvokeU(
        *this,
        [this, position, bomb, fall]() mutable {
            // The wait and the fall count the same frames, but not always to the same last bit:
            // the bomb ends on the ground, not a hair above it.
            fall.Complete();
            DropNuke(position);
            if (Engine::SceneObject* landed = bomb.Get()) GetWorld().Destroy(*landed);
        },
        nukeDropDuration);
}

void Nuke::DropNuke(const glm::vec3& position) {
    // Only the effect is raised by spawnHeight; the damage sphere below stays centred on the
    // tapped point.
    SpawnParticleEffect(position + glm::vec3(0.0f, spawnHeight, 0.0f), glm::quat(1, 0, 0, 0));
    SkillHit::HitEnemies(GetWorld(), position, Radius(), [this](Damageables::Damageable& hit) {
        const bool building = dynamic_cast<Damageables::Buildings::Building*>(&hit) != nullptr;
        hit.TakeDamage(building ? Damage() * DamageMultiplierToBuildings() : Damage());
    });
    SkillHit::Feedback(GetWorld(), "Nuke", SOUND_VOLUME);
}

}  // namespace Core::Skills
