/*
 * Keeps the health, death and freeze state of a combatant and announces its changes. TakeDamage
 * lowers health through SetCurrentHealth, which raises the new ratio, and then calls Die at zero
 * or below. Die raises the object's own event first and the world-wide one after it.
 */
#include "game/Core/Damageables/Damageable.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/Utils/Util.h"

namespace Core::Damageables {

namespace {
struct DeathEvents {
    Engine::Event<Damageable&> onDamageableDeath;
};
}  // namespace

Engine::Event<Damageable&>& Damageable::OnDamageableDeath(Engine::World& world) {
    return world.Global<DeathEvents>().onDamageableDeath;
}

void Damageable::OnCreated() {
    SetCurrentHealth(initialHealth);
    collisionShape.Reset(Object().GetComponent<Engine::Collider>());
    if (!collisionShape) {
        Engine::Log::Warning("{}: a damageable without a collision shape is measured from its position",
                             Object().Name());
    }
    ShowIce(false);
}

void Damageable::SetCurrentHealth(float health) {
    // Health is stored unclamped: a hit of 30 at 20 health leaves -10, and with initialHealth 100
    // the listeners receive -0.1.
    currentHealth = health;
    OnHealthChanged.Raise(HealthRatio());
}

float Damageable::HealthRatio() const {
    return initialHealth > 0.0f ? currentHealth / initialHealth : 0.0f;
}

void Damageable::TakeDamage(float damage) {
    if (dead) return;
    SetCurrentHealth(currentHealth - damage);
    // Health listeners have already run by now, so they see the fatal ratio while Dead() is still
    // false.
    if (currentHealth <= 0.0f) Die();
}

void Damageable::Die() {
    // Set before the events, so damage dealt by a death listener is ignored by TakeDamage.
    dead = true;
    OnDeath.Raise();
    TriggerDamageableOnDeath();
}

void Damageable::TriggerDamageableOnDeath() {
    auto& event = OnDamageableDeath(GetWorld());
    if (event.HasListeners()) event.Raise(*this);
}

void Damageable::GetStunned(float duration) {
    isStunned = true;
    ShowIce(true);
    Utils::Util::InvokeU(
        *this,
        [this] {
            isStunned = false;
            ShowIce(false);
        },
        duration);
}

void Damageable::ScaleEnemyDamageable(float scaleRate) {
    // With initialHealth 200 and scaleRate 0.25 this gives 250, and current health is refilled to
    // match. Repeated calls compound.
    initialHealth += initialHealth * scaleRate;
    SetCurrentHealth(initialHealth);
}

glm::vec3 Damageable::GetClosestPointTo(const glm::vec3& initial) const {
    if (const Engine::Collider* shape = collisionShape.Get()) return shape->ClosestPointOnBounds(initial);
    return GetTransform().Position();
}

void Damageable::ShowIce(bool shown) {
    if (Engine::MeshRenderer* ice = iceRenderer.Get()) ice->Object().SetActive(shown);
}

}  // namespace Core::Damageables
