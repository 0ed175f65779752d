#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Core::Damageables {
class Damageable;
}

namespace Core::Damageables::Buildings {

// A shot of a turret. It hurts only the player's side: a player-side thing it touches takes
// the hit, and the ground ("MainPlane") takes it as area damage around the impact, so a shot
// that falls short still hurts whoever stands there. Everything else it flies through.
// It is gone after its first hit or after lifeTime seconds.
class TurretProjectile : public Engine::Component {
public:
    static constexpr const char* GROUND_TAG = "MainPlane";
    static constexpr float EFFECT_LINGER = 0.5f;

    float HitRadius() const { return hitRadius; }
    float Speed() const { return speed; }
    int Damage() const { return damage; }
    Engine::Transform* Target() const { return target.Get(); }

    // Called by the turret right after creating the shot.
    virtual void Initialize(int dmg, Engine::Transform* enemyTarget);
    // The player-side thing hit, or null for the ground.
    virtual void HandleProjectileHit(Damageable* damageable);

    void OnTriggerEnter(Engine::Collider& other) override;

    void VisitFields(Engine::FieldVisitor& v) override {
        v("speed", speed, Engine::Between(0, 1000));
        v("collisionEffectPrefab", collisionEffectPrefab);
        v("lifeTime", lifeTime, Engine::Seconds);
        v("isAoe", isAoe);
        v("hitRadius", hitRadius, Engine::Positive(Engine::MaxSize));
    }

protected:
    TurretProjectile() = default;
    void OnCreated() override;

    Engine::Rigidbody* Body() const { return rigidbody.Get(); }
    bool HasHit() const { return hasHit; }

    float speed = 10.0f;
    Engine::TemplateRef<Engine::ParticleEffect> collisionEffectPrefab;
    float lifeTime = 5.0f;
    bool isAoe = false;
    float hitRadius = 1.0f;

private:
    void PlayCollisionEffect();

    int damage = 0;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    bool hasHit = false;
};

}  // namespace Core::Damageables::Buildings
