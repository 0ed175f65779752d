#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/Core/Damageables/Units/UnitType.h"
#include "game/Core/SpawnRefusal.h"

namespace Core::Damageables::Units {
class Unit;
}
namespace Core::Upgrades {
class UpgradeManager;
}

namespace Core {

class EnemyManager;
class InputController;
class Player;

// Turns the finger held on the ground into units: every frame of play with the finger down
// and enough spawn energy, one unit of the selected type is dropped at the touched point,
// facing the enemy's first target, and lands groundingDuration + 0.05 s later. Nothing is
// dropped inside the block circle while the enemy base stands (the circle flashes), nor on
// anything that is not the ground. Kills refill the energy through CurrentSpawnEnergy.
class UnitSpawner : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.UnitSpawner")

public:
    using Unit = Damageables::Units::Unit;
    using UnitTemplate = Engine::TemplateRef<Unit>;

    // The new energy and startingSpawnEnergy, on every write of the energy.
    Engine::Event<float, float> OnCurrentSpawnEnergyChanged;
    // A touch fell inside the block circle while the base stands.
    Engine::Event<> OnBlockCircleTriggered;
    // A finger held on the field dropped nothing, and why; raised in every such frame, with
    // the ground point under the finger.
    Engine::Event<SpawnRefusal, const glm::vec3&> OnSpawnRefused;
    Engine::Event<Unit&> OnUnitSpawnedGetUnit;
    Engine::Event<> OnUnitSpawned;

    float StartingSpawnEnergy() const { return startingSpawnEnergy; }
    float CurrentSpawnEnergy() const { return currentSpawnEnergy; }
    // Clamps to [0, startingSpawnEnergy], stores and raises OnCurrentSpawnEnergyChanged.
    void SetCurrentSpawnEnergy(float value);
    float MinEnergyForSpawn() const { return minEnergyForSpawn; }
    void SetMinEnergyForSpawn(float value) { minEnergyForSpawn = value; }
    const UnitTemplate& CurrentUnitToSpawnPrefab() const { return currentUnitToSpawnPrefab; }
    void SetCurrentUnitToSpawnPrefab(UnitTemplate unit) { currentUnitToSpawnPrefab = std::move(unit); }
    float GroundingDuration() const { return groundingDuration; }

    bool HasEnoughEnergy(float cost) const { return cost <= currentSpawnEnergy; }
    // MinEnergyForSpawn = the smallest spawn cost of the battle deck; the largest float for
    // an empty deck, so that nothing counts as spawnable.
    void CalculateMinCostForSpawn(const std::vector<UnitTemplate>& deck);
    // How many units of this type the energy pays for, each at its spawn cost.
    int CountCanBeSpawned(const UnitTemplate& unit) const;
    bool CanSpawnAnything() const { return minEnergyForSpawn <= currentSpawnEnergy; }
    // What one drop of this type charges: the template's spawn cost lowered by the type's
    // upgrade, the cost the upgrade panel shows. Infinite for a template that holds no unit
    // or cannot be built (it is never spawned; the catalogue logs why, once).
    float SpawnCostOf(const UnitTemplate& unit) const;

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    // What a spawn needs to know of a template.
    struct TemplateFacts {
        float spawnCost;
        Damageables::Units::UnitType unitType;
    };

    bool IsSkillInUse() const;
    // The ground point under the finger when a unit may drop there; otherwise none, with the
    // refusal raised (none either when the finger is off the ground plane).
    std::optional<glm::vec3> DropPointUnderFinger(const Engine::Ray& ray);
    void TrySpawnCurrentlySelectedUnit(const glm::vec3& point);
    bool CrowdHasRoom();
    void FaceInitialTarget(Unit& unit) const;
    void Land(const Engine::Ref<Unit>& unit, const glm::vec3& point);
    TemplateFacts FactsOf(const UnitTemplate& unit) const;

    float startingSpawnEnergy = 100.0f;
    Engine::Ref<Engine::Transform> unitHolder;
    float spawnHeight = 1.0f;
    float groundingDuration = 0.6f;
    UnitTemplate defaultSpawnedPrefab;
    Engine::LayerMask planeMask;

    float minEnergyForSpawn = 0.0f;
    UnitTemplate currentUnitToSpawnPrefab;
    float currentSpawnEnergy = 100.0f;
    glm::vec3 spawnHeightOffset{0.0f, 1.0f, 0.0f};
    Engine::Ref<InputController> inputController;
    Engine::Ref<EnemyManager> enemyManager;
    Engine::Ref<Upgrades::UpgradeManager> upgradeManager;
    Engine::Ref<Player> player;
    bool crowdFullLogged = false;
};

}  // namespace Core
