/*
 * Switches a unit's own effects through their objects' active state and spawns one-shot copies
 * that time their own removal; a null effect or an unset template is passed over quietly.
 */
#include "game/Core/Damageables/Units/UnitEffects.h"

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "game/Utils/Util.h"

namespace Core::Damageables::Units {

void UnitEffects::TurnOn(Engine::ParticleEffect* effect) {
    if (!effect) return;
    effect->Object().SetActive(true);
    effect->Play();
}

void UnitEffects::TurnOff(Engine::ParticleEffect* effect) {
    if (effect) effect->Object().SetActive(false);
}

// Reads the object's active state, not the playback, so an effect under an inactive parent counts
// as off.
bool UnitEffects::IsOn(const Engine::ParticleEffect* effect) {
    return effect && effect->Object().ActiveInHierarchy();
}

Engine::ParticleEffect* UnitEffects::PlayOnce(const Engine::TemplateRef<Engine::ParticleEffect>& effect,
                                              const glm::vec3& position, std::optional<glm::quat> rotation,
                                              float destroyMargin) {
    Engine::ParticleEffect* copy = Engine::Instantiate(effect, position, rotation);
    if (!copy) return nullptr;
    copy->Play();
    // Owned by the copy itself, so the copy goes even when the unit that made it is gone.
    Utils::Util::InvokeU(
        *copy, [copy] { copy->GetWorld().Destroy(copy->Object()); }, copy->Duration() + destroyMargin);
    // Don't keep this pointer: with a duration of 2 and a margin of 0.5 the copy is destroyed
    // after 2.5 seconds.
    return copy;
}

}  // namespace Core::Damageables::Units
