#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/Template.h"

namespace Core::Damageables::Units {

// The unit kinds' particle effects: a child effect is switched on by activating its object
// and playing it, and off by deactivating its object; a spawned effect plays once where it
// is made and removes itself after its duration and a margin.
class UnitEffects {
public:
    static void TurnOn(Engine::ParticleEffect* effect);
    static void TurnOff(Engine::ParticleEffect* effect);
    static bool IsOn(const Engine::ParticleEffect* effect);

    // The effect's copy, or null when no template is set. Without a rotation the copy keeps
    // the template's own.
    static Engine::ParticleEffect* PlayOnce(const Engine::TemplateRef<Engine::ParticleEffect>& effect,
                                            const glm::vec3& position, std::optional<glm::quat> rotation,
                                            float destroyMargin);
};

}  // namespace Core::Damageables::Units
