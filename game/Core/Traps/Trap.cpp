/*
 * Filters trigger contacts down to living units and passes them to the hooks that concrete traps
 * override. All three callbacks go through TryGetUnit; entering also sets the triggered flag.
 */
#include "game/Core/Traps/Trap.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Utils/Util.h"

namespace Core::Traps {

void Trap::OnTriggerEnter(Engine::Collider& other) {
    Unit* unit = nullptr;
    if (!TryGetUnit(unit, other.Object())) return;
    // Set before the hook, so OnUnitEnter already sees Triggered() as true and may clear it with
    // SetTriggered(false).
    triggered = true;
    OnUnitEnter(*unit);
}

void Trap::OnTriggerStay(Engine::Collider& other) {
    Unit* unit = nullptr;
    if (TryGetUnit(unit, other.Object())) OnUnitStay(*unit);
}

void Trap::OnTriggerExit(Engine::Collider& other) {
    Unit* unit = nullptr;
    if (TryGetUnit(unit, other.Object())) OnUnitExit(*unit);
}

// On false, `unit` may still point to a dead unit, so callers go by the return value, not the
// pointer.
bool Trap::TryGetUnit(Unit*& unit, Engine::SceneObject& target) {
    unit = target.GetComponent<Unit>();
    // A dying unit still walks through its death clip; it sets nothing off.
    return unit != nullptr && !unit->Dead();
}

void Trap::PlayEffect(const Engine::TemplateRef<Engine::ParticleEffect>& effect) {
    if (!effect) return;
    const glm::vec3 where = GetTransform().Position() + glm::vec3(0.0f, EFFECT_HEIGHT, 0.0f);
    Engine::SceneObject& object = Engine::Instantiate(*effect.asset, where, Engine::EulerDegrees({-90.0f, 0.0f, 0.0f}));
    Engine::ParticleEffect* particles = object.GetComponentInChildren<Engine::ParticleEffect>();
    if (!particles) return;
    particles->Play();
    // The timer is given the effect's own particles, not the trap, which a hook may destroy right
    // after this call. A 2 s effect is removed after 2.5 s.
    Utils::Util::InvokeU(
        *particles, [&object] { object.GetWorld().Destroy(object); }, particles->Duration() + EFFECT_LINGER);
}

void Trap::PlaySound(const char* soundName) {
    Audio::AudioManager::Instance().PlaySound2D(soundName);
}

}  // namespace Core::Traps
