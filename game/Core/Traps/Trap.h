#pragma once

#include "engine/render/SceneRenderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace Engine {
class Collider;
class SceneObject;
}  // namespace Engine

namespace Core::Damageables::Units {
class Unit;
}

namespace Core::Traps {

// A fixed object of the battlefield with a trigger volume. It turns bodies entering, staying
// in and leaving the volume into unit events; bodies without a Unit on their own object
// (projectiles, building parts) change nothing. Traps have no health and do not count
// toward the destruction score.
class Trap : public Engine::Component {
public:
    using Unit = Damageables::Units::Unit;

    static constexpr float EFFECT_HEIGHT = 0.5f;
    static constexpr float EFFECT_LINGER = 0.5f;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    Trap() = default;

    virtual void OnUnitEnter(Unit& unit) = 0;
    virtual void OnUnitStay(Unit&) {}
    virtual void OnUnitExit(Unit&) {}

    bool Triggered() const { return triggered; }
    void SetTriggered(bool value) { triggered = value; }

    // The living Unit of the object that owns the entering shape (not of its parents).
    static bool TryGetUnit(Unit*& unit, Engine::SceneObject& target);
    // A copy of the effect half a unit above the trap, pointing up, playing; it outlives the
    // trap and is gone half a second after its main duration.
    void PlayEffect(const Engine::TemplateRef<Engine::ParticleEffect>& effect);
    void PlaySound(const char* soundName);

private:
    bool triggered = false;
};

}  // namespace Core::Traps
