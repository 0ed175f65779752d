#include "game/Core/UnitSpawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsService.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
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
constexpr float LANDING_MARGIN = 0.05f;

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
    SetCurrentSpawnEnergy(startingSpawnEnergy);
    currentUnitToSpawnPrefab = defaultSpawnedPrefab;
    spawnHeightOffset = {0.0f, spawnHeight, 0.0f};
}

void UnitSpawner::SetCurrentSpawnEnergy(float value) {
    currentSpawnEnergy = std::clamp(value, 0.0f, startingSpawnEnergy);
    OnCurrentSpawnEnergyChanged.Raise(currentSpawnEnergy, startingSpawnEnergy);
}

void UnitSpawner::CalculateMinCostForSpawn(const std::vector<UnitTemplate>& deck) {
    float cheapest = std::numeric_limits<float>::max();
    for (const UnitTemplate& unit : deck) cheapest = std::min(cheapest, SpawnCostOf(unit));
    minEnergyForSpawn = cheapest;
}

int UnitSpawner::CountCanBeSpawned(const UnitTemplate& unit) const {
    const TemplateFacts facts = FactsOf(unit);
    float cost = facts.spawnCost;
    if (!std::isfinite(cost)) return 0;
    if (Upgrades::UpgradeManager* upgrades = upgradeManager.Get()) {
        if (auto upgrade = upgrades->GetUnitUpgradeByType(facts.unitType)) {
            cost = upgrade->GetSpawnCostDecreaseFromCurrentLevel(cost);
        }
    }
    if (cost <= 0.0f) return std::numeric_limits<int>::max();
    const double count = std::floor(static_cast<double>(currentSpawnEnergy) / cost);
    return static_cast<int>(std::min(count, static_cast<double>(std::numeric_limits<int>::max())));
}

float UnitSpawner::SpawnCostOf(const UnitTemplate& unit) const { return FactsOf(unit).spawnCost; }

UnitSpawner::TemplateFacts UnitSpawner::FactsOf(const UnitTemplate& unit) const {
    // The template's own values, from the catalogue's dormant copy (never upgraded).
    if (const Unit* data = PrefabStorage::Instance().UnitOf(unit)) return {data->SpawnCost(), data->UnitType()};
    return {std::numeric_limits<float>::infinity(), Damageables::Units::UnitType::Rifleman};
}

void UnitSpawner::OnUpdate() {
    if (!GameManager::Instance().IsPlaying()) return;
    const InputController* input = inputController.Get();
    // The frame in which a touch begins is not a press: only a held finger drops units.
    if (!input || !input->IsPressingLeft() || IsSkillInUse()) return;

    Engine::PhysicsService& physics = Engine::PhysicsService::Of(GetWorld());
    const Engine::Ray& ray = input->TouchRay();
    const auto ground = physics.Raycast(ray.origin, ray.direction, TOUCH_RAY_LENGTH, planeMask,
                                        Engine::TriggerInteraction::Ignore);
    if (!ground) return;
    const glm::vec3 point = ground->point;
    if (const auto first = physics.Raycast(ray.origin, ray.direction, TOUCH_RAY_LENGTH,
                                           Engine::Layers::DefaultRaycastMask())) {
        const EnemyManager* enemies = enemyManager.Get();
        if (enemies && !enemies->IsBaseDestroyed() && enemies->IsInBlockRange(point)) {
            OnBlockCircleTriggered.Raise();
            return;
        }
        // The first thing under the finger is a building, a unit or something raised. The
        // physics reports ground hits some 1e-5 off height 0 at this range, so the coarser
        // of the game's two tolerances tells the ground from what stands on it.
        if (!Util::IsEqual(first->point.y, 0.0f)) return;
    }
    TrySpawnCurrentlySelectedUnit(point);
}

bool UnitSpawner::IsSkillInUse() const {
    const Skills::Skill* skill = player ? player->SelectedSkill() : nullptr;
    return skill && skill->IsInUse();
}

void UnitSpawner::TrySpawnCurrentlySelectedUnit(const glm::vec3& point) {
    const UnitTemplate prefab = currentUnitToSpawnPrefab;
    const float cost = SpawnCostOf(prefab);
    if (currentSpawnEnergy < cost) return;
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
    Util::InvokeU(*this, [this, spawned, point] { Land(spawned, point); }, groundingDuration + LANDING_MARGIN);

    OnUnitSpawnedGetUnit.Raise(*unit);
    OnUnitSpawned.Raise();
    GetWorld().Global<Engine::Haptics>().Play(Engine::Haptics::Kind::Light);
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
}

}  // namespace Core
