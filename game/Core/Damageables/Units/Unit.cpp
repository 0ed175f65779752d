#include "game/Core/Damageables/Units/Unit.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/platform/Random.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/Painter.h"
#include "game/Core/Player.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/Utils/Util.h"

namespace Core::Damageables::Units {

using Utils::Util;

namespace {

constexpr float TURN_TO_FACING_SPEED = 4.3f;
constexpr float BOOST_SCALE_DURATION = 0.5f;
constexpr float HOP_HEIGHT = 0.9f;
constexpr float HOP_DURATION = 0.29f;
constexpr float HOP_MIN_DELAY = 0.05f;
constexpr float HOP_MAX_DELAY = 0.35f;
constexpr float REACHABLE_POINT_RANGE = 1.0f;
constexpr int REACHABLE_POINT_TRIES = 20;
// A unit that stops farther than this beyond its attack range has not reached its target.
constexpr float UNREACHABLE_MARGIN = 1.0f;
// Approaches in a row that end just short of the attack range before the target is given up.
constexpr int SHORT_APPROACHES_TO_GIVE_UP = 3;
// Our navigation agents count as arrived up to 0.1 m before their goal; the goal of an
// approach lies this much further inside the attack range, so that the unit ends in range.
constexpr float AGENT_ARRIVAL_MARGIN = 0.15f;

// Degrees between two rotations; nearly equal rotations count as 0, so that a unit already
// facing its target does not spend a frame turning.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    if (dot > 1.0f - 0.000001f) return 0.0f;
    return glm::degrees(std::acos(dot) * 2.0f);
}

}  // namespace

void Unit::VisitFields(Engine::FieldVisitor& v) {
    Damageable::VisitFields(v);
    v("needsToBePurchased", needsToBePurchased);
    v("purchasePrice", purchasePrice, Engine::Between(0, 1e9));
    v("unitType", unitType);
    v("attackPriority", attackPriority);
    v("spawnCost", spawnCost, Engine::Between(0, 1e6));
    v("damage", damage, Engine::Between(0, 1e7));
    v("attackRange", attackRange, Engine::Positive(Engine::MaxSize));
    v("attackCooldown", attackCooldown, Engine::Seconds);
    v("hasBonusDamageAgainstBuildings", hasBonusDamageAgainstBuildings);
    v("muzzleTransform", muzzleTransform);
    v("scanForTargetRange", scanForTargetRange, Engine::Positive(Engine::MaxSize));
    v("unitName", unitName);
    v("role", role);
    v("unitIcon", unitIcon);
    v("transformToFaceEnemy", transformToFaceEnemy);
    v("transformToRotate", transformToRotate);
    v("isRotatingTransformToRotateOnAcquireTarget", isRotatingTransformToRotateOnAcquireTarget);
    v("faceEnemyDuration", faceEnemyDuration, Engine::Seconds);
    v("isJumping", isJumping);
    v("jumpingTransform", jumpingTransform);
}

void Unit::OnCreated() {
    Damageable::OnCreated();
    agent.Reset(Object().GetComponent<Engine::NavMeshAgent>());
    enemyManager.Reset(GetWorld().FindObjectOfType<EnemyManager>());
    player.Reset(GetWorld().FindObjectOfType<Core::Player>());
    SetUpgrades();
}

void Unit::SetUpgrades() {
    if (GetSide() == Side::Enemy) return;
    unitUpgrade = Upgrades::UpgradeManager::Instance().GetUnitUpgradeByType(unitType);
    if (!unitUpgrade || unitUpgrade->CurrentLevel() == 0) return;
    SetInitialHealth(unitUpgrade->GetStatFromCurrentLevel(InitialHealth()));
    SetCurrentHealth(InitialHealth());
    attackCooldown -= attackCooldown * unitUpgrade->GetStatRateFromCurrentLevel();
    damage = unitUpgrade->GetStatFromCurrentLevel(damage);
    spawnCost = unitUpgrade->GetSpawnCostDecreaseFromCurrentLevel(spawnCost);
}

void Unit::OnEnabled() {
    Damageable::OnEnabled();
    if (GetSide() != Side::Enemy || listensToBuildingHits) return;
    Buildings::Building::OnBuildingDamaged(GetWorld()).Subscribe(this, [this] { IncreaseScanRangeTemp(); });
    listensToBuildingHits = true;
}

void Unit::OnDisabled() {
    if (listensToBuildingHits) Buildings::Building::OnBuildingDamaged(GetWorld()).UnsubscribeOwner(this);
    listensToBuildingHits = false;
    // The ends of running alerts and boosts are dropped with the unit's routines.
    if (activeAlerts > 0) scanForTargetRange = unalertedScanRange;
    activeAlerts = 0;
    if (!activeBoosts.empty()) {
        damage = unboostedDamage;
        attackCooldown = unboostedCooldown;
        GetTransform().SetLocalScale(unboostedScale);
        activeBoosts.clear();
    }
    Damageable::OnDisabled();
}

void Unit::OnStart() {
    Damageable::OnStart();
    gameManager.Reset(&GameManager::Instance());
    gameManager->SubscribeToStateChange(this, [this](GameState state) { OnStateChange(state); });
}

void Unit::OnDestroyed() {
    approachTargetRoutine.Stop();
    approachTargetRoutine = {};
    attackRoutine.Stop();
    attackRoutine = {};
    // A unit removed without dying (a level unload) must not hear later state changes.
    if (gameManager) gameManager->UnsubscribeToStateChange(this);
    gameManager.Reset();
    Damageable::OnDestroyed();
}

void Unit::OnUpdate() {
    Damageable::OnUpdate();
    if (!GameManager::Instance().IsPlaying() || isNotGrounded || IsStunned() || Dead()) return;
    const float dt = GetWorld().DeltaTime();
    // A paused game: no target is sought, no turn made and no shot fired until time runs again.
    if (dt <= 0.0f) return;
    currentScanForTargetCooldown -= dt;

    // A fallen building may have opened the way to the one that could not be reached.
    if (target && target->Dead()) unreachableTarget.Reset();
    if (!target || target->Dead() || (!hasPriorityTarget && currentScanForTargetCooldown <= 0.0f)) {
        TryAcquirePriorityTarget();
    }
    if (!target) return;

    if (!rotating) LerpToTargetRotation();
    if (!approaching && !TargetInAttackRange()) StartApproachingTarget();
    if (approaching) {
        if (TargetInAttackRange() && !rotating) {
            if (agent) agent->SetStopped(true);
            approaching = false;
            shortApproaches = 0;
        } else if (!rotating && IsAgentNotMoving()) {
            approaching = false;
            // Standing well short of the target, or short of it time after time: something
            // that does not fall is in the way. Another target is sought instead, rather than
            // standing here for good.
            if (!TargetWithin(attackRange + UNREACHABLE_MARGIN) || ++shortApproaches >= SHORT_APPROACHES_TO_GIVE_UP) {
                unreachableTarget.Reset(target.Get());
                hasPriorityTarget = false;
                shortApproaches = 0;
            }
        } else {
            currentAttackCooldown -= dt;
            return;
        }
    }
    if (TargetInAttackRange() && !attacking && currentAttackCooldown <= 0.0f) Attack();
    currentAttackCooldown -= dt;
}

void Unit::TryAcquirePriorityTarget() {
    currentScanForTargetCooldown = SCAN_FOR_TARGET_COOLDOWN;
    Damageable* found = ScanForPriorityTarget();
    if (found && found != target.Get()) {
        target.Reset(found);
        shortApproaches = 0;
        StartApproachingTarget();
    }
}

Damageable* Unit::ScanForPriorityTarget() {
    hasPriorityTarget = false;
    const glm::vec3 position = GetTransform().Position();
    if (GetSide() == Side::Enemy) {
        Unit* near = player ? player->GetUnitInRange(position, scanForTargetRange) : nullptr;
        hasPriorityTarget = near != nullptr;
        return near;
    }

    EnemyManager* enemies = enemyManager.Get();
    if (!enemies) return nullptr;
    if (attackPriority == Units::AttackPriority::Buildings) {
        if (Buildings::Building* building =
                enemies->GetBuildingInRange(*this, scanForTargetRange, unreachableTarget.Get())) {
            hasPriorityTarget = true;
            return building;
        }
    }
    if (Damageable* unit = enemies->GetUnitInRange(*this, scanForTargetRange, unreachableTarget.Get())) {
        hasPriorityTarget = true;
        return unit;
    }
    if (!enemies->Buildings().empty()) return enemies->GetClosestBuilding(position, unreachableTarget.Get());
    return enemies->GetClosestUnit(position);
}

bool Unit::TargetInAttackRange() const {
    return TargetWithin(attackRange);
}

bool Unit::TargetWithin(float range) const {
    const Damageable* current = target.Get();
    if (!current) return false;
    const glm::vec3 position = GetTransform().Position();
    return glm::distance(position, current->GetClosestPointTo(position)) <= range;
}

void Unit::StartApproachingTarget() {
    // An approach already under way carries on: both run to their end.
    approachTargetRoutine = StartRoutine(ApproachTargetCoroutine());
}

Engine::Routine Unit::ApproachTargetCoroutine() {
    approaching = true;
    co_await RotateCoroutine();

    if (!target) {
        target.Reset();
        approaching = false;
        co_return;
    }
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 closest = target->GetClosestPointTo(position);
    const float approachRange = attackRange - std::min(AGENT_ARRIVAL_MARGIN, attackRange / 2.0f);
    const glm::vec3 nearTarget = Util::ClosestPointOnSphere(position, closest, approachRange);
    glm::vec3 destination{nearTarget.x, position.y, nearTarget.z};

    Engine::NavMeshAgent* walker = agent.Get();
    if (walker && walker->IsOnNavMesh()) {
        // A frozen unit gets its destination but walks only once the stun is over.
        if (!IsStunned()) walker->SetStopped(false);
        Engine::NavPath path;
        walker->CalculatePath(destination, path);
        if (path.IsPartial()) {
            glm::vec3 reachable;
            if (Util::RandomPointOnNavigationMesh(destination, REACHABLE_POINT_RANGE, reachable,
                                                  REACHABLE_POINT_TRIES)) {
                destination = reachable;
            } else if (!path.corners.empty()) {
                // The goal lies deep inside an obstacle: walk as close as the mesh goes rather
                // than stand for the rest of the battle.
                destination = path.corners.back();
            } else {
                approachTargetRoutine = {};
                co_return;
            }
        } else if (!path.IsValid()) {
            // So far from the mesh that no path is found at all: head for the mesh point
            // closest to the goal (the unit's own place is on the mesh, so one is found).
            const auto& surface = Engine::NavigationService::Of(GetWorld()).Surface();
            if (const auto nearest = surface.NearestPoint(destination, glm::distance(position, destination) + 1.0f)) {
                destination = *nearest;
            }
        }
        walker->SetDestination(destination);
    }
    // `approaching` stays set: the per-frame step clears it once the unit is in range or stands.
    approachTargetRoutine = {};
}

Engine::Routine Unit::RotateCoroutine() {
    rotating = true;
    if (const Damageable* current = target.Get()) {
        glm::vec3 toTarget = current->GetTransform().Position() - GetTransform().Position();
        toTarget.y = 0.0f;
        if (glm::length(toTarget) > 1e-6f) lookRotation = Engine::LookRotation(glm::normalize(toTarget));
    }
    const glm::quat faceFrom = transformToFaceEnemy ? transformToFaceEnemy->Rotation() : lookRotation;
    const glm::quat rotateFrom = transformToRotate ? transformToRotate->Rotation() : lookRotation;

    const float total = faceEnemyDuration * AngleBetween(lookRotation, faceFrom) / 180.0f;
    if (total <= 0.0f) {
        rotating = false;
        co_return;
    }
    for (float elapsed = 0.0f; elapsed < total;) {
        const float t = elapsed / total;
        if (transformToFaceEnemy) transformToFaceEnemy->SetRotation(glm::slerp(faceFrom, lookRotation, t));
        if (isRotatingTransformToRotateOnAcquireTarget && transformToRotate) {
            transformToRotate->SetRotation(glm::slerp(rotateFrom, lookRotation, t));
        }
        elapsed += GetWorld().DeltaTime();
        co_await Engine::NextFrame();
    }
    rotating = false;
}

void Unit::LerpToTargetRotation() {
    if (!transformToRotate) return;
    const float t = std::clamp(GetWorld().DeltaTime() * TURN_TO_FACING_SPEED, 0.0f, 1.0f);
    transformToRotate->SetRotation(glm::slerp(transformToRotate->Rotation(), lookRotation, t));
}

bool Unit::IsAgentNotMoving() const {
    // Our agent drops its path once it has arrived as near as it can (within its arrival
    // tolerance, or short of a goal that others or the mesh border keep it from), so the
    // remaining distance to the destination is not compared: a unit that stopped a little
    // short would otherwise stay approaching for good.
    const Engine::NavMeshAgent* walker = agent.Get();
    if (!walker) return true;
    return walker->IsStandingStill();
}

float Unit::DamageAgainst(const Damageable& victim) const {
    const bool isBuilding = dynamic_cast<const Buildings::Building*>(&victim) != nullptr;
    return hasBonusDamageAgainstBuildings && isBuilding ? damage * SIEGE_DAMAGE_MULTIPLIER : damage;
}

void Unit::ScaleEnemyDamageable(float scaleRate) {
    Damageable::ScaleEnemyDamageable(scaleRate);
    damage += damage * scaleRate;
}

void Unit::Enhance(float boostMultiplier, float scaleMultiplier, float boostDuration) {
    StartRoutine(BoostRoutine(boostMultiplier, scaleMultiplier, boostDuration));
}

Engine::Routine Unit::BoostRoutine(float boostMultiplier, float scaleMultiplier, float boostDuration) {
    if (activeBoosts.empty()) {
        unboostedDamage = damage;
        unboostedCooldown = attackCooldown;
        unboostedScale = GetTransform().LocalScale();
    }
    activeBoosts.push_back(boostMultiplier);

    SetCurrentHealth(static_cast<float>(Util::RoundToInt(CurrentHealth() * boostMultiplier)));
    damage = static_cast<float>(Util::RoundToInt(damage * boostMultiplier));
    attackCooldown /= boostMultiplier;
    Engine::Tweens::DoScale(GetTransform(), scaleMultiplier, BOOST_SCALE_DURATION);

    co_await Engine::WaitForSeconds(boostDuration);
    EndBoost(boostMultiplier);
}

void Unit::EndBoost(float boostMultiplier) {
    SetCurrentHealth(static_cast<float>(Util::RoundToInt(CurrentHealth() / boostMultiplier)));
    if (const auto ended = std::find(activeBoosts.begin(), activeBoosts.end(), boostMultiplier);
        ended != activeBoosts.end()) {
        activeBoosts.erase(ended);
    }
    // Damage and cooldown are those of the boosts still running, applied afresh.
    damage = unboostedDamage;
    attackCooldown = unboostedCooldown;
    for (const float multiplier : activeBoosts) {
        damage = static_cast<float>(Util::RoundToInt(damage * multiplier));
        attackCooldown /= multiplier;
    }
    if (activeBoosts.empty()) Engine::Tweens::DoScale(GetTransform(), unboostedScale, BOOST_SCALE_DURATION);
}

void Unit::OnGrounded() {
    if (!isJumping) return;
    const float delay = GetWorld().GetRandom().Range(HOP_MIN_DELAY, HOP_MAX_DELAY);
    Util::InvokeU(
        *this, [this] { StartHop(); }, delay);
}

void Unit::StartHop() {
    // A unit that died while landing plays its death without hopping.
    if (!jumpingTransform || Dead()) return;
    jumpingTween.Kill();
    jumpingTween =
        Engine::Tweens::DoLocalMoveY(*jumpingTransform, HOP_HEIGHT, HOP_DURATION).SetLoops(-1, Engine::LoopType::Yoyo);
    // A hop that begins while the unit is frozen waits for the stun to end.
    if (IsStunned()) {
        jumpingTween.Pause();
        hopPausedByStun = true;
    }
}

void Unit::GetStunned(float duration) {
    Damageable::GetStunned(duration);
    if (agent) agent->SetStopped(true);
    if (jumpingTween.IsPlaying()) {
        jumpingTween.Pause();
        hopPausedByStun = true;
    }
    // The end of a stun resumes the hop only if a stun paused it, as it resumes the agent:
    // a hop that began meanwhile is not stopped for good.
    Util::InvokeU(
        *this,
        [this] {
            if (hopPausedByStun && jumpingTween.IsActive()) jumpingTween.Play();
            hopPausedByStun = false;
            if (agent) agent->SetStopped(false);
        },
        duration);
}

void Unit::IncreaseScanRangeTemp() {
    if (activeAlerts == 0) unalertedScanRange = scanForTargetRange;
    ++activeAlerts;
    ApplyAlerts();
    Util::InvokeU(
        *this,
        [this] {
            --activeAlerts;
            ApplyAlerts();
        },
        ALERT_DURATION);
}

void Unit::ApplyAlerts() {
    float range = unalertedScanRange;
    for (int i = 0; i < std::min(activeAlerts, MAX_COMPOUNDED_ALERTS); ++i) range *= ALERT_SCAN_RANGE_MULTIPLIER;
    scanForTargetRange = range;
}

void Unit::OnStateChange(GameState state) {
    Engine::NavMeshAgent* walker = agent.Get();
    if (!walker) return;
    if (state == GameState::Win || state == GameState::Lose) walker->SetEnabled(false);
    if (state == GameState::Playing) walker->SetEnabled(true);
}

void Unit::Die() {
    Painter::Instance().DrawSplat(GetTransform().Position(), GetSide());
    if (gameManager) gameManager->UnsubscribeToStateChange(this);
    gameManager.Reset();
    Damageable::Die();
    DestroyAfterDeathAnimation();
}

void Unit::DestroyAfterDeathAnimation() {
    for (Engine::AnimationPlayer* animation : Object().GetComponentsInChildren<Engine::AnimationPlayer>()) {
        if (animation->clips.empty()) continue;
        const Engine::AnimationClip* clip = animation->FindClip("Death");
        if (!clip) clip = &animation->clips.front();
        animation->SetTrigger(clip->name);
        Util::InvokeU(
            *this, [this] { GetWorld().Destroy(Object()); }, clip->length);
        return;
    }
    GetWorld().Destroy(Object());
}

}  // namespace Core::Damageables::Units
