#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Side.h"

namespace Core::Damageables {

// Everything on the battlefield that has health and can be destroyed: units and buildings.
// Every hit goes through TakeDamage and every freeze through GetStunned; the managers, the
// health bars and the score follow the fight through the three events.
class Damageable : public Engine::Component {
public:
    // Every death of any damageable in the running world (one event per world).
    static Engine::Event<Damageable&>& OnDamageableDeath(Engine::World& world = Engine::World::Current());

    // The new health ratio, whenever current health is set.
    Engine::Event<float> OnHealthChanged;
    Engine::Event<> OnDeath;

    Side GetSide() const { return side; }
    float InitialHealth() const { return initialHealth; }
    void SetInitialHealth(float health) { initialHealth = health; }
    int MoneyForKill() const { return moneyForKill; }
    int EnergyForKill() const { return energyForKill; }
    float CurrentHealth() const { return currentHealth; }
    // Raises OnHealthChanged with the new ratio.
    void SetCurrentHealth(float health);
    // currentHealth / initialHealth; 0 for a template without health.
    float HealthRatio() const;
    bool IsStunned() const { return isStunned; }
    bool Dead() const { return dead; }

    // Ignored once dead; a hit that leaves health at 0 or below kills.
    virtual void TakeDamage(float damage);
    virtual void Die();
    // Frozen for `duration` seconds of game time; each call schedules its own end.
    virtual void GetStunned(float duration);
    // The level's strength bonus: full health of initialHealth x (1 + scaleRate).
    virtual void ScaleEnemyDamageable(float scaleRate);

    // The point of the collision shape's bounding box nearest to `initial` (itself inside).
    glm::vec3 GetClosestPointTo(const glm::vec3& initial) const;
    void TriggerDamageableOnDeath();

    void VisitFields(Engine::FieldVisitor& v) override {
        v("initialHealth", initialHealth, Engine::Positive(1e7));
        v("side", side);
        v("moneyForKill", moneyForKill, Engine::Between(0, 1e6));
        v("energyForKill", energyForKill, Engine::Between(0, 1e6));
        v("iceRenderer", iceRenderer);
    }

protected:
    Damageable() = default;
    void OnCreated() override;

    void SetStunned(bool stunned) { isStunned = stunned; }
    void ShowIce(bool shown);

    float initialHealth = 100.0f;
    Side side = Side::Player;
    int moneyForKill = 0;
    int energyForKill = 0;
    Engine::Ref<Engine::MeshRenderer> iceRenderer;

private:
    Engine::Ref<Engine::Collider> collisionShape;
    float currentHealth = 0.0f;
    bool isStunned = false;
    bool dead = false;
};

}  // namespace Core::Damageables
