/*
 * Carries a turret's shot from creation to its single hit. Initialize hands over damage and
 * target, a trigger contact decides what was struck, and HandleProjectileHit deals the damage,
 * plays the effect and destroys the object. The hasHit flag links the contact handler and the hit
 * handler, so one shot is spent once.
 */
#include "game/Core/Damageables/Buildings/TurretProjectile.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Core/UnitUtil.h"
#include "game/Utils/Util.h"

namespace Core::Damageables::Buildings {

void TurretProjectile::OnCreated() {
    Utils::Util::InvokeU(
        *this, [this] { GetWorld().Destroy(Object()); }, lifeTime);
    rigidbody.Reset(Object().GetComponent<Engine::Rigidbody>());
}

void TurretProjectile::Initialize(int dmg, Engine::Transform* enemyTarget) {
    damage = dmg;
    target.Reset(enemyTarget);
}

void TurretProjectile::OnTriggerEnter(Engine::Collider& other) {
    if (hasHit) return;
    Engine::SceneObject& body = other.Object();
    Damageable* damageable = body.GetComponent<Damageable>();
    // An enemy-side damageable fails this test and still reaches the tag check below, so one
    // tagged as ground would count as ground.
    if (damageable && damageable->GetSide() != Side::Enemy) {
        HandleProjectileHit(damageable);
    } else if (body.CompareTag(GROUND_TAG)) {
        HandleProjectileHit(nullptr);
    }
}

void TurretProjectile::HandleProjectileHit(Damageable* damageable) {
    // A second body touched in the same physics pass must not hit again.
    if (hasHit) return;
    // Set before any damage goes out, so a call that comes back here while damage is being dealt
    // returns at the guard.
    hasHit = true;
    // A null damageable takes the area branch even without isAoe, so the pointer is used only when
    // there is one. With isAoe set, the thing touched gets no separate hit, only its share through
    // the radius.
    if (isAoe || !damageable) {
        UnitUtil::Instance().DealDamageToEnemiesInRadius(Side::Player, GetTransform().Position(),
                                                         static_cast<float>(damage), hitRadius);
    } else {
        damageable->TakeDamage(static_cast<float>(damage));
    }
    PlayCollisionEffect();
    GetWorld().Destroy(Object());
}

void TurretProjectile::PlayCollisionEffect() {
    if (!collisionEffectPrefab) return;
    Engine::SceneObject& object =
        Engine::Instantiate(*collisionEffectPrefab.asset, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    Engine::ParticleEffect* effect = object.GetComponentInChildren<Engine::ParticleEffect>();
    if (!effect) return;
    effect->Play();
    // The effect outlives the shot, so it times its own end.
    Utils::Util::InvokeU(
        *effect, [&object] { object.GetWorld().Destroy(object); }, effect->Duration() + EFFECT_LINGER);
}

}  // namespace Core::Damageables::Buildings
