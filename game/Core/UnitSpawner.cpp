#include "game/Core/UnitSpawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/InputController.h"
#include "game/Core/Player.h"
#include "game/Core/PrefabStorage.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/Utils/Util.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(UnitSpawner);

using Damageables::Units::Unit;
using Utils::Util;

namespace {

constexpr float TOUCH_RAY_LENGTH = 300.0f;
// Keeps Land behind the end of the fall: with the default 0.6 s fall it is due at 0.65 s, when the
// tween is done with the height.
constexpr float LANDING_MARGIN = 0.05f;

// What a refused drop touched, by the layer of the first object up its parents that has one
// of the layers the game names for what stands on the field.
SpawnRefusal RefusalOf(const Engine::Collider* collider) {
    static const std::pair<std::optional<int>, SpawnRefusal> kinds[] = {
        {Engine::Layers::NameToLayer("Water"), SpawnRefusal::Water},
        {Engine::Layers::NameToLayer("Building"), SpawnRefusal::Building},
        {Engine::Layers::NameToLayer("Trap"), SpawnRefusal::Trap},
        {Engine::Layers::NameToLayer("EnemyUnit"), SpawnRefusal::EnemyUnit},
    };
    for (const Engine::Transform* at = collider ? &collider->Object().GetTransform() : nullptr; at; at = at->Parent()) {
        for (const auto& [layer, refusal] : kinds) {
            if (layer && at->Object().Layer() == *layer) return refusal;
        }
    }
    return SpawnRefusal::Obstacle;
}

// The player's own units never stand in the way of the next drop: a still finger goes on
// dropping while the unit before falls or stands under it.
Engine::LayerMask BlockingLayers() {
    Engine::LayerMask mask = Engine::Layers::DefaultRaycastMask();
    if (const auto own = Engine::Layers::NameToLayer("PlayerUnit")) mask &= ~Engine::LayerMask::Of({*own}).value;
    return mask;
}

}  // namespace

void UnitSpawner::VisitFields(Engine::FieldVisitor& v) {
    v("startingSpawnEnergy", startingSpawnEnergy, Engine::Between(0, 1e6));
    v("unitHolder", unitHolder);
    v("spawnHeight", spawnHeight, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
    v("groundingDuration", groundingDuration, Engine::Seconds);
    v("defaultSpawnedPrefab", defaultSpawnedPrefab);
    v("planeMask", planeMask, Engine::Unbounded);
}

void UnitSpawner::OnCreated() {
    Engine::World& world = GetWorld();
    inputController.Reset(world.FindObjectOfType<InputController>());
    enemyManager.Reset(world.FindObjectOfType<EnemyManager>());
    player.Reset(world.FindObjectOfType<Player>());
    upgradeManager.Reset(&Upgrades::UpgradeManager::Instance());
    // Energy starts full. The event raised here is missed by listeners that subscribe later; they
    // have to read CurrentSpawnEnergy.
    SetCurrentSpawnEnergy(startingSpawnEnergy);
    currentUnitToSpawnPrefab = defaultSpawnedPrefab;
    spawnHeightOffset = {0.0f, spawnHeight, 0.0f};
}

// Energy beyond the start value is lost: with a start of 100 and 95 in hand, a refill of 10 ends
// at 100. The clamp needs startingSpawnEnergy to be at least 0.
void UnitSpawner::SetCurrentSpawnEnergy(float value) {
    currentSpawnEnergy = std::clamp(value, 0.0f, startingSpawnEnergy);
    OnCurrentSpawnEnergyChanged.Raise(currentSpawnEnergy, startingSpawnEnergy);
}

void UnitSpawner::CalculateMinCostForSpawn(const std::vector<UnitTemplate>& deck) {
    float cheapest = std::numeric_limits<float>::max();
    // An infinite cost never lowers the minimum, so a deck holding only unusable templates gives
    // the same result as an empty one.
    for (const UnitTemplate& unit : deck) cheapest = std::min(cheapest, SpawnCostOf(unit));
    minEnergyForSpawn = cheapest;
}

int UnitSpawner::CountCanBeSpawned(const UnitTemplate& unit) const {
    const float cost = SpawnCostOf(unit);
    if (!std::isfinite(cost)) return 0;
    if (cost <= 0.0f) return std::numeric_limits<int>::max();
    const double count = std::floor(static_cast<double>(currentSpawnEnergy) / cost);
    return static_cast<int>(std::min(count, static_cast<double>(std::numeric_limits<int>::max())));
}

// The upgrade promises cheaper drops, and the panel that sold it shows the lowered cost: that
// is what a drop charges and what the bar's count and the end of a level reckon with.
float UnitSpawner::SpawnCostOf(const UnitTemplate& unit) const {
    const TemplateFacts facts = FactsOf(unit);
    if (!std::isfinite(facts.spawnCost)) return facts.spawnCost;
    if (Upgrades::UpgradeManager* upgrades = upgradeManager.Get()) {
        if (auto upgrade = upgrades->GetUnitUpgradeByType(facts.unitType)) {
            return upgrade->GetSpawnCostDecreaseFromCurrentLevel(facts.spawnCost);
        }
    }
    return facts.spawnCost;
}

UnitSpawner::TemplateFacts UnitSpawner::FactsOf(const UnitTemplate& unit) const {
    // The template's own values, from the catalogue's dormant copy (never upgraded).
    if (const Unit* data = PrefabStorage::Instance().UnitOf(unit)) return {data->SpawnCost(), data->UnitType()};
    // The type is only a filler here, so callers must look at the cost before they use it.
    return {std::numeric_limits<float>::infinity(), Damageables::Units::UnitType::Rifleman};
}

void UnitSpawner::OnUpdate() {
    if (!GameManager::Instance().IsPlaying()) return;
    const InputController* input = inputController.Get();
    // The frame in which a touch begins is not a press: only a held finger drops units.
    if (!input || !input->IsPressingLeft() || IsSkillInUse()) return;
    const auto point = DropPointUnderFinger(input->TouchRay());
    if (!point) return;
    if (currentSpawnEnergy < SpawnCostOf(currentUnitToSpawnPrefab)) {
        OnSpawnRefused.Raise(SpawnRefusal::NoEnergy, *point);
        return;
    }
    TrySpawnCurrentlySelectedUnit(*point);
}

std::optional<glm::vec3> UnitSpawner::DropPointUnderFinger(const Engine::Ray& ray) {
    Engine::PhysicsService& physics = Engine::PhysicsService::Of(GetWorld());
    const auto ground =
        physics.Raycast(ray.origin, ray.direction, TOUCH_RAY_LENGTH, planeMask, Engine::TriggerInteraction::Ignore);
    if (!ground) return std::nullopt;
    const glm::vec3 point = ground->point;
    const EnemyManager* enemies = enemyManager.Get();
    if (const auto first = physics.Raycast(ray.origin, ray.direction, TOUCH_RAY_LENGTH, BlockingLayers())) {
        if (enemies && !enemies->IsBaseDestroyed() && enemies->IsInBlockRange(point)) {
            OnBlockCircleTriggered.Raise();
            OnSpawnRefused.Raise(SpawnRefusal::BlockCircle, point);
            return std::nullopt;
        }
        // The first thing under the finger is a building, a unit or something raised. The
        // physics reports ground hits some 1e-5 off height 0 at this range, so the coarser
        // of the game's two tolerances tells the ground from what stands on it.
        if (!Util::IsEqual(first->point.y, 0.0f)) {
            OnSpawnRefused.Raise(RefusalOf(first->collider), point);
            return std::nullopt;
        }
    }
    return point;
}

bool UnitSpawner::IsSkillInUse() const {
    const Skills::Skill* skill = player ? player->SelectedSkill() : nullptr;
    return skill && skill->IsInUse();
}

void UnitSpawner::TrySpawnCurrentlySelectedUnit(const glm::vec3& point) {
    const UnitTemplate prefab = currentUnitToSpawnPrefab;
    const float cost = SpawnCostOf(prefab);
    if (currentSpawnEnergy < cost) return;
    if (!CrowdHasRoom()) return;
    const float energyBefore = currentSpawnEnergy;
    SetCurrentSpawnEnergy(currentSpawnEnergy - cost);

    Unit* unit = Engine::Instantiate(prefab, point + spawnHeightOffset, glm::quat(1, 0, 0, 0), unitHolder.Get());
    if (!unit) {
        SetCurrentSpawnEnergy(energyBefore);
        return;
    }

    FaceInitialTarget(*unit);
    if (Engine::NavMeshAgent* agent = unit->Agent()) agent->SetEnabled(false);
    unit->SetIsNotGrounded(true);
    Engine::Tweens::DoMoveY(unit->GetTransform(), 0.0f, groundingDuration);
    Engine::Ref<Unit> spawned(unit);
    Util::InvokeU(
        *this, [this, spawned, point] { Land(spawned, point); }, groundingDuration + LANDING_MARGIN);

    OnUnitSpawnedGetUnit.Raise(*unit);
    OnUnitSpawned.Raise();
    GetWorld().Global<Engine::Haptics>().Play(Engine::Haptics::Kind::Light);
}

bool UnitSpawner::CrowdHasRoom() {
    // A unit that could never join the crowd would stand where it lands for good.
    const Engine::Crowd& crowd = Engine::NavigationService::Of(GetWorld()).Agents();
    if (crowd.HasRoomFor(1)) return true;
    if (!crowdFullLogged) {
        Engine::Log::Warning("The field holds {} walking units, all it can steer: drops are refused until one is gone",
                             crowd.Settings().maxAgents);
        crowdFullLogged = true;
    }
    return false;
}

void UnitSpawner::FaceInitialTarget(Unit& unit) const {
    const EnemyManager* enemies = enemyManager.Get();
    if (!enemies) return;
    // With no enemy left at all (the last one fell this frame) the unit keeps facing ahead.
    if (const auto* target = enemies->InitialTarget(unit.GetTransform().Position())) {
        unit.GetTransform().LookAt(target->GetTransform().Position());
    }
}

void UnitSpawner::Land(const Engine::Ref<Unit>& spawned, const glm::vec3& point) {
    Unit* unit = spawned.Get();
    // A unit killed in its fall plays its death where it is: it is not landed.
    if (!unit || unit->Dead()) return;
    Engine::NavMeshAgent* agent = unit->Agent();
    if (!agent) return;
    unit->SetIsNotGrounded(false);
    agent->SetEnabled(true);
    agent->Warp(point);
    unit->OnGrounded();
    Audio::AudioManager::Instance().PlaySound2D("DropThump");
}

}  // namespace Core
