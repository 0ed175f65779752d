#include "game/Core/Skills/SkillHit.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/World.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Damageable.h"

namespace Core::Skills {

void SkillHit::HitEnemies(Engine::World& world, const glm::vec3& centre, float radius,
                          const std::function<void(Damageables::Damageable&)>& hit) {
    // Held weakly: a death inside the loop may take other objects with it.
    std::vector<Engine::Ref<Engine::Collider>> shapes;
    for (Engine::Collider* shape : Engine::PhysicsService::Of(world).OverlapSphere(centre, radius))
        shapes.emplace_back(shape);
    for (const auto& shape : shapes) {
        if (!shape) continue;
        Damageables::Damageable* target = shape->Object().GetComponent<Damageables::Damageable>();
        if (target && target->GetSide() == Damageables::Side::Enemy) hit(*target);
    }
}

void SkillHit::Feedback(Engine::World& world, const char* soundName, float volume) {
    Audio::AudioManager::Instance().PlaySound2D(soundName, volume);
    world.Global<Engine::Haptics>().Play(Engine::Haptics::Kind::Heavy);
}

}  // namespace Core::Skills
