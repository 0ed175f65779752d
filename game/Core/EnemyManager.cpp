/*
 * Gathers the enemy base, buildings and units of a level at creation, scales them at start, and
 * then drops the dead from its lists through one damageable death event. Each update sums the
 * health left in both lists and raises the capacity events as shares of a maximum that is fixed at
 * start; the destruction ratio and the stars are derived from that sum. The target and range
 * queries walk the same lists and pass over entries that are gone or dead. Creation has to come
 * before start, because start scales and counts only what creation registered.
 */
#include "game/Core/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Units/IGroundable.h"
#include "game/Core/GameManager.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(EnemyManager);

using Damageables::Side;
using Damageables::Buildings::Base;

namespace {

template <class T>
bool Contains(const std::vector<Engine::Ref<T>>& list, const Damageables::Damageable& member) {
    // Membership is identity by address, so two members with equal values stay distinct.
    return std::any_of(list.begin(), list.end(), [&member](const Engine::Ref<T>& r) { return r.Raw() == &member; });
}

template <class T>
void Remove(std::vector<Engine::Ref<T>>& list, const Damageables::Damageable& member) {
    std::erase_if(list, [&member](const Engine::Ref<T>& r) { return r.Raw() == &member; });
}

template <class T>
T* Closest(const std::vector<Engine::Ref<T>>& list, const glm::vec3& position, const void* skipped = nullptr) {
    // Stays null when the list holds no standing member besides the skipped one. With distances 7,
    // 4 and 4 the second entry is returned, since the third is not strictly nearer.
    T* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& member : list) {
        T* candidate = member.Get();
        if (!candidate || candidate->Dead() || candidate == skipped) continue;
        const float distance = glm::distance(candidate->GetClosestPointTo(position), position);
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

}  // namespace

void EnemyManager::OnCreated() {
    Engine::World& world = GetWorld();
    base.Reset(world.FindObjectOfType<Base>());
    if (Base* found = base.Get()) baseDeathListener = found->OnDeath.Subscribe([this] { OnBaseDeath(); });

    for (Building* building : world.FindObjectsOfType<Building>()) buildings.emplace_back(building);
    // Buildings are left out of the units; otherwise their health would be summed twice, once in
    // each list.
    for (Damageable* d : world.FindObjectsOfType<Damageable>()) {
        if (d->GetSide() == Side::Enemy && !dynamic_cast<Building*>(d)) units.emplace_back(d);
    }
    for (const auto& unit : units) {
        const float heading = world.GetRandom().Range(0.0f, 360.0f);
        unit->GetTransform().SetRotation(Engine::EulerDegrees({0.0f, heading, 0.0f}));
    }
    if (!middleT) Engine::Log::Warning("EnemyManager: no middleT; the spawn block circle is around the manager");
    deathListener = Damageable::OnDamageableDeath(world).Subscribe([this](Damageable& d) { OnDamageableDeath(d); });
}

void EnemyManager::OnStart() {
    // The bonus is 0 on level 1 and grows by a fixed step per level: at the default 0.03, level 5
    // gives 0.12.
    const float bonus = GameManager::Instance().CurrentLevelScaleBonus();
    for (const auto& member : buildings) {
        if (!member) continue;
        member->ScaleEnemyDamageable(bonus);
        // Read after the scaling, so that whatever the bonus changes in the initial health is part
        // of the maximum that shares are measured against.
        maxTotalCapacity += member->InitialHealth();
    }
    for (const auto& member : units) {
        if (!member) continue;
        member->ScaleEnemyDamageable(bonus);
        if (auto* grounded = dynamic_cast<Damageables::Units::IGroundable*>(member.Get())) grounded->OnGrounded();
        maxTotalCapacity += member->InitialHealth();
    }
    if (maxTotalCapacity <= 0.0f) Engine::Log::Error("EnemyManager: the level has no enemy health to destroy");
}

void EnemyManager::OnUpdate() {
    RefreshCapacity();
}

void EnemyManager::RefreshCapacity() {
    float sum = 0.0f;
    for (const auto& member : buildings) {
        // A member's object can be gone while its entry is still listed, so each entry is tested
        // before use.
        if (member) sum += member->CurrentHealth();
    }
    for (const auto& member : units) {
        if (member) sum += member->CurrentHealth();
    }
    SetCurrentTotalCapacity(sum);
}

void EnemyManager::OnDestroyed() {
    Damageable::OnDamageableDeath(GetWorld()).Unsubscribe(deathListener);
    if (Base* found = base.Get()) found->OnDeath.Unsubscribe(baseDeathListener);
}

void EnemyManager::SetCurrentTotalCapacity(float value) {
    // The change is worked out before the new value is stored, as it needs the old one. With a
    // maximum of 200, going from 150 to 120 raises 0.15 here and 0.6 below. The absolute value
    // makes a gain in health positive too.
    OnCurrentCapacityChangedAmount.Raise(std::abs(ShareOf(value) - ShareOf(currentTotalCapacity)));
    currentTotalCapacity = value;
    OnCurrentCapacityChanged.Raise(ShareOf(value));
}

float EnemyManager::ShareOf(float capacity) const {
    // The test keeps a zero maximum out of the division. The 1 returned instead makes the
    // destruction ratio 0.
    return HasAnythingToDestroy() ? capacity / maxTotalCapacity : 1.0f;
}

float EnemyManager::DestructionRatio() const {
    return 1.0f - ShareOf(currentTotalCapacity);
}

int EnemyManager::Stars() const {
    const float destroyed = DestructionRatio();
    // Tested from the highest threshold down, so the first match is the best one. With the default
    // fills a ratio of 0.8 gives 2 stars, and 3 need the full 1.0.
    if (destroyed >= threeStarsFill) return 3;
    if (destroyed >= twoStarsFill) return 2;
    if (destroyed >= oneStarFill) return 1;
    return 0;
}

void EnemyManager::OnDamageableDeath(Damageable& dead) {
    if (dynamic_cast<Building*>(&dead)) {
        // A building that is not registered, or was already removed, raises no event.
        if (!Contains(buildings, dead)) return;
        Remove(buildings, dead);
        // Raised after the removal, so listeners that read the list no longer find this building
        // in it.
        OnBuildingDestroyed.Raise();
    } else if (Contains(units, dead)) {
        Remove(units, dead);
    }
}

void EnemyManager::OnBaseDeath() {
    if (Base* found = base.Get()) found->OnDeath.Unsubscribe(baseDeathListener);
    // Back to the initial value, so that OnDestroyed does not pass on an id that has already been
    // unsubscribed.
    baseDeathListener = 0;
    isBaseDestroyed = true;
}

Damageables::Damageable* EnemyManager::InitialTarget(const glm::vec3& position) const {
    if (Base* found = base.Get()) return found;
    if (Building* building = GetClosestBuilding(position)) return building;
    return GetClosestUnit(position);
}

EnemyManager::Building* EnemyManager::GetClosestBuilding(const glm::vec3& position, const Damageable* skipped) const {
    Building* closest = Closest(buildings, position, skipped);
    // The second pass runs only when nothing but the skipped building can still be standing, so it
    // finds that one or null.
    return closest ? closest : Closest(buildings, position);
}

Damageables::Damageable* EnemyManager::GetClosestUnit(const glm::vec3& position) const {
    return Closest(units, position);
}

EnemyManager::Building* EnemyManager::GetBuildingInRange(const Damageable& playerUnit, float scanRange,
                                                         const Damageable* skipped) const {
    const glm::vec3 from = playerUnit.GetTransform().Position();
    for (const auto& member : buildings) {
        Building* building = member.Get();
        if (!building || building->Dead() || building == skipped) continue;
        // Measured to the building's nearest point: one whose centre is 10 away but whose near
        // side is 6 away is within a scan range of 7.
        if (glm::distance(from, building->GetClosestPointTo(from)) < scanRange) return building;
    }
    return nullptr;
}

Damageables::Damageable* EnemyManager::GetUnitInRange(const Damageable& playerUnit, float scanRange,
                                                      const Damageable* skipped) const {
    const glm::vec3 from = playerUnit.GetTransform().Position();
    for (const auto& member : units) {
        Damageable* unit = member.Get();
        if (!unit || unit->Dead() || unit == skipped) continue;
        // Unlike buildings, units are measured to their position, not to their closest point.
        if (glm::distance(from, unit->GetTransform().Position()) < scanRange) return unit;
    }
    return nullptr;
}

bool EnemyManager::IsInBlockRange(const glm::vec3& position) const {
    // A full 3D distance, so a difference in height counts towards the range as well.
    return glm::distance(BlockCentre(), position) <= spawnBlockRange;
}

glm::vec3 EnemyManager::BlockCentre() const {
    const Engine::Transform* middle = middleT.Get();
    return middle ? middle->Position() : GetTransform().Position();
}

}  // namespace Core
