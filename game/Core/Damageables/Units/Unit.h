#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpriteName.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Core/Damageables/Units/AttackPriority.h"
#include "game/Core/Damageables/Units/IGroundable.h"
#include "game/Core/Damageables/Units/UnitType.h"
#include "game/Core/GameState.h"

namespace Core {
class EnemyManager;
class GameManager;
class Player;
}  // namespace Core

namespace Core::Upgrades {
class UnitUpgrade;
}

namespace Core::Damageables::Units {

// A soldier or vehicle of either side. Once on the ground it picks a target by itself, turns
// toward it, walks into attack range over the navigation mesh and attacks on its cooldown;
// what an attack is belongs to each kind (Attack).
//
// The contract of Attack: start the kind's attack (usually a routine, its handle kept in
// attackRoutine), keep `attacking` true while it runs and, when it ends, set `attacking`
// false and currentAttackCooldown to attackCooldown.
class Unit : public Damageable, public IGroundable {
public:
    static constexpr float SIEGE_DAMAGE_MULTIPLIER = 1.5f;
    static constexpr float SCAN_FOR_TARGET_COOLDOWN = 0.1f;
    // How an enemy unit's scan range widens for a while when any building is hit.
    static constexpr float ALERT_SCAN_RANGE_MULTIPLIER = 1.7f;
    static constexpr float ALERT_DURATION = 1.5f;
    // Alerts compound up to this many at once (4.5 m grows past 300 m, the whole field);
    // further hits only keep the range wide for longer.
    static constexpr int MAX_COMPOUNDED_ALERTS = 8;

    // Booster traps: health and damage times boostMultiplier (rounded), cooldown divided by
    // it, the body tweened to scaleMultiplier, all undone after boostDuration seconds.
    // Overlapping boosts compound; when the last of them ends, damage, cooldown and scale
    // are those from before the first.
    void Enhance(float boostMultiplier, float scaleMultiplier, float boostDuration);
    // The unit stands on the ground: it starts hopping (after a short random delay).
    void OnGrounded() override;

    void Die() override;
    void ScaleEnemyDamageable(float scaleRate) override;
    void GetStunned(float duration) override;

    bool NeedsToBePurchased() const { return needsToBePurchased; }
    int PurchasePrice() const { return purchasePrice; }
    float AttackCooldown() const { return attackCooldown; }
    float SpawnCost() const { return spawnCost; }
    const std::string& UnitName() const { return unitName; }
    // What the unit is good for, in one line for the shop's card ("Good against turrets").
    const std::string& Role() const { return role; }
    const Engine::SpriteName& UnitIcon() const { return unitIcon; }
    Units::UnitType UnitType() const { return unitType; }
    Units::AttackPriority AttackPriority() const { return attackPriority; }
    Engine::Transform* MuzzleTransform() const { return muzzleTransform.Get(); }
    float Damage() const { return damage; }
    float AttackRange() const { return attackRange; }
    float ScanForTargetRange() const { return scanForTargetRange; }
    // The current target while its object exists (a dead target still exists until removed).
    Damageable* Target() const { return target.Get(); }
    bool HasPriorityTarget() const { return hasPriorityTarget; }

    Engine::NavMeshAgent* Agent() const { return agent.Get(); }
    void SetAgent(Engine::NavMeshAgent* value) { agent.Reset(value); }
    bool IsNotGrounded() const { return isNotGrounded; }
    void SetIsNotGrounded(bool value) { isNotGrounded = value; }

    // The damage of one hit on `victim`: the siege bonus applies to every building.
    float DamageAgainst(const Damageable& victim) const;

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    // The kind's attack; see the contract above.
    virtual void Attack() = 0;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    void TryAcquirePriorityTarget();
    Damageable* ScanForPriorityTarget();
    void StartApproachingTarget();
    bool TargetInAttackRange() const;
    bool TargetWithin(float range) const;
    void LerpToTargetRotation();
    void SetUpgrades();
    bool IsAgentNotMoving() const;

    EnemyManager* Enemies() const { return enemyManager.Get(); }
    Core::Player* PlayerSide() const { return player.Get(); }

    // Editor fields, in their declared order.
    bool needsToBePurchased = false;
    int purchasePrice = 0;
    Units::UnitType unitType = Units::UnitType::Rifleman;
    Units::AttackPriority attackPriority = Units::AttackPriority::Units;
    float spawnCost = 1.0f;
    float damage = 0.0f;
    float attackRange = 1.0f;
    float attackCooldown = 1.0f;
    bool hasBonusDamageAgainstBuildings = false;
    Engine::Ref<Engine::Transform> muzzleTransform;
    float scanForTargetRange = 4.5f;
    std::string unitName;
    std::string role;
    Engine::SpriteName unitIcon;
    Engine::Ref<Engine::Transform> transformToFaceEnemy;
    Engine::Ref<Engine::Transform> transformToRotate;
    bool isRotatingTransformToRotateOnAcquireTarget = false;
    float faceEnemyDuration = 0.5f;
    bool isJumping = true;
    Engine::Ref<Engine::Transform> jumpingTransform;

    // Run-time state.
    bool isNotGrounded = false;
    Engine::Ref<Damageable> target;
    Engine::Ref<Damageable> unreachableTarget;  // the last target it could not get to
    int shortApproaches = 0;                    // in a row, ending out of range
    Engine::Ref<Engine::NavMeshAgent> agent;
    bool approaching = false;
    bool rotating = false;
    glm::quat lookRotation{1, 0, 0, 0};
    bool attacking = false;
    float currentAttackCooldown = 0.0f;
    bool hasPriorityTarget = false;
    std::shared_ptr<Upgrades::UnitUpgrade> unitUpgrade;
    Engine::RoutineHandle attackRoutine;

private:
    Engine::Routine ApproachTargetCoroutine();
    Engine::Routine RotateCoroutine();
    Engine::Routine BoostRoutine(float boostMultiplier, float scaleMultiplier, float boostDuration);
    void IncreaseScanRangeTemp();
    void ApplyAlerts();
    void EndBoost(float boostMultiplier);
    void StartHop();
    void OnStateChange(GameState state);
    void DestroyAfterDeathAnimation();

    Engine::Ref<EnemyManager> enemyManager;
    Engine::Ref<Core::Player> player;
    Engine::Ref<GameManager> gameManager;  // while subscribed to its state changes
    Engine::RoutineHandle approachTargetRoutine;
    float currentScanForTargetCooldown = 0.0f;
    Engine::Tween jumpingTween;
    bool hopPausedByStun = false;
    bool listensToBuildingHits = false;
    // The scan range without alerts, and how many alerts are running.
    float unalertedScanRange = 0.0f;
    int activeAlerts = 0;
    // The values from before the first of the running boosts, and their multipliers.
    float unboostedDamage = 0.0f;
    float unboostedCooldown = 0.0f;
    glm::vec3 unboostedScale{1.0f};
    std::vector<float> activeBoosts;
};

}  // namespace Core::Damageables::Units
