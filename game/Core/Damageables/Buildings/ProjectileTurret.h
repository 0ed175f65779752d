#pragma once

#include <string>
#include <vector>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/Damageables/Buildings/ShootOrder.h"
#include "game/Core/Damageables/Buildings/TurretProjectile.h"

namespace Core {
class Player;
}

namespace Core::Damageables::Buildings {

// The enemy's defensive building: it picks a player unit strictly within attackRange, turns
// its head toward it and, once the head faces it closer than minAngleToShoot, fires a
// projectile on every cooldown, from each muzzle in turn. A stun shows the ice but does not
// stop it; level scaling raises its health, never its damage.
class ProjectileTurret : public Building {
    SIEGEDROP_COMPONENT("Core.Damageables.Buildings.ProjectileTurret")

public:
    static constexpr float ScanForTargetCooldown = 0.08f;
    static constexpr float ATTACK_SOUND_VOLUME = 0.8f;
    static constexpr float CHARGE_EFFECT_DELAY = 0.25f;
    static constexpr float MUZZLE_FLASH_LINGER = 0.3f;
    // Rotations carry float noise of about 1e-4 degrees; an angle within this of
    // minAngleToShoot counts as reaching it.
    static constexpr float ANGLE_TOLERANCE = 0.001f;

    int ProjectileDamage() const { return projectileDamage; }
    float AttackRange() const { return attackRange; }
    Damageable* Target() const { return target.Get(); }
    int SpawnIndex() const { return spawnIndex; }
    float CurrentAttackCooldown() const { return currentAttackCooldown; }

    // Degrees between two rotations; rotations equal within the float tolerance give 0.
    static float AngleBetween(const glm::quat& a, const glm::quat& b);

    void VisitFields(Engine::FieldVisitor& v) override {
        Building::VisitFields(v);
        v("projectilePrefab", projectilePrefab);
        v("attackRange", attackRange, Engine::Positive(Engine::MaxSize));
        v("projectileDamage", projectileDamage, Engine::Between(0, 1e7));
        v("totalAttackCooldown", totalAttackCooldown, Engine::Seconds);
        v("rotatableT", rotatableT);
        v("rotateSpeed", rotateSpeed, Engine::Between(0, 1e5));
        v("minAngleToShoot", minAngleToShoot, Engine::Between(0, 180));
        v("shootOrder", shootOrder);
        v("projectileSpawnsT", projectileSpawnsT);
        v("muzzleEffects", muzzleEffects);
        v("chargeEffect", chargeEffect);
        v("attackSoundName", attackSoundName);
    }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    bool TargetStays() const;
    void TryAcquireTarget();
    void UpdateLookAtRotation();
    bool IsLookingAtTarget() const;
    // The rotation that looks from the head along the level direction to the target.
    glm::quat WantedRotation(const glm::vec3& up) const;
    void Attack();
    void FireFrom(int index);
    void ShowChargeEffect(bool shown);

    Engine::TemplateRef<TurretProjectile> projectilePrefab;
    float attackRange = 4.0f;
    int projectileDamage = 10;
    float totalAttackCooldown = 1.0f;
    Engine::Ref<Engine::Transform> rotatableT;
    float rotateSpeed = 20.0f;
    float minAngleToShoot = 10.0f;
    ShootOrder shootOrder = ShootOrder::Subsequent;
    std::vector<Engine::Ref<Engine::Transform>> projectileSpawnsT;
    std::vector<Engine::Ref<Engine::ParticleEffect>> muzzleEffects;
    Engine::Ref<Engine::ParticleEffect> chargeEffect;
    std::string attackSoundName;

    bool attacking = false;
    Engine::Ref<Damageable> target;
    Engine::Ref<Core::Player> player;
    float currentAttackCooldown = 0.0f;
    float currentScanForTargetCooldown = 0.0f;
    int spawnIndex = 0;
};

}  // namespace Core::Damageables::Buildings
