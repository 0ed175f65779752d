#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Analytics/DestructionRatioSource.h"
#include "game/Core/Damageables/Buildings/Base.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/Damageables/Damageable.h"

namespace Core {

// The register of the enemy side of a level: its base, its buildings and its units, and the
// score their health makes. The capacity is the summed health of everything still standing;
// the destruction ratio, 1 - current / maximum, fills the destruction bar, charges the skill
// and earns the stars.
//
// Units are the enemy-side damageables that are not buildings; those that implement
// Units::IGroundable are told OnGrounded before the first frame.
class EnemyManager : public Engine::Component, public Analytics::DestructionRatioSource {
    SIEGEDROP_COMPONENT("Core.EnemyManager")

public:
    using Building = Damageables::Buildings::Building;
    using Damageable = Damageables::Damageable;

    // A building has left Buildings.
    Engine::Event<> OnBuildingDestroyed;
    // The remaining share: current / maximum capacity, every frame.
    Engine::Event<float> OnCurrentCapacityChanged;
    // The share gained or lost since the previous value, every frame (0 without damage).
    Engine::Event<float> OnCurrentCapacityChangedAmount;

    Damageables::Buildings::Base* GetBase() const { return base.Get(); }
    std::vector<Engine::Ref<Damageable>>& Units() { return units; }
    std::vector<Engine::Ref<Building>>& Buildings() { return buildings; }
    float CurrentTotalCapacity() const { return currentTotalCapacity; }
    // Raises both capacity events, also when the value has not changed.
    void SetCurrentTotalCapacity(float value);
    // Sums the health still standing into the capacity, as every frame does. Whoever decides
    // on the stars before this manager's own update of the frame calls it first, so that the
    // damage dealt since the last sum counts.
    void RefreshCapacity();
    // False for a level without enemy health: nothing there can be destroyed or wiped out.
    bool HasAnythingToDestroy() const { return maxTotalCapacity > 0.0f; }
    float MaxTotalCapacity() const { return maxTotalCapacity; }
    bool IsBaseDestroyed() const { return isBaseDestroyed; }
    float DestructionRatio() const override;

    int Stars() const;
    // The destruction ratio that earns `stars` (1 to 3).
    float StarFill(int stars) const { return stars <= 1 ? oneStarFill : stars == 2 ? twoStarsFill : threeStarsFill; }
    // The base while its object exists (dead or not), else the closest building, else the
    // closest unit.
    Damageable* InitialTarget(const glm::vec3& position) const;
    // Measured to each member's closest point; the first of equally near members wins.
    // The closest standing building, leaving `skipped` out unless it is the only one.
    Building* GetClosestBuilding(const glm::vec3& position, const Damageable* skipped = nullptr) const;
    Damageable* GetClosestUnit(const glm::vec3& position) const;
    // The first member in list order nearer than scanRange to the player unit (strictly).
    // The first standing building or unit in range, in register order, `skipped` left out.
    Building* GetBuildingInRange(const Damageable& playerUnit, float scanRange,
                                 const Damageable* skipped = nullptr) const;
    Damageable* GetUnitInRange(const Damageable& playerUnit, float scanRange,
                               const Damageable* skipped = nullptr) const;
    // Inside the circle of spawnBlockRange around middleT (its edge included).
    bool IsInBlockRange(const glm::vec3& position) const;
    float SpawnBlockRange() const { return spawnBlockRange; }
    // middleT's position; the manager's own when the level names no middle.
    glm::vec3 BlockCentre() const;

    void VisitFields(Engine::FieldVisitor& v) override {
        v("spawnBlockRange", spawnBlockRange, Engine::Between(0, Engine::MaxSize));
        v("middleT", middleT);
        v("oneStarFill", oneStarFill, Engine::Share);
        v("twoStarsFill", twoStarsFill, Engine::Share);
        v("threeStarsFill", threeStarsFill, Engine::Share);
    }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnDamageableDeath(Damageable& dead);
    void OnBaseDeath();
    // current / maximum; 1 (all of it still there) for a level with nothing to destroy.
    float ShareOf(float capacity) const;

    float spawnBlockRange = 14.0f;
    Engine::Ref<Engine::Transform> middleT;
    float oneStarFill = 0.5f;
    float twoStarsFill = 0.75f;
    float threeStarsFill = 1.0f;

    Engine::Ref<Damageables::Buildings::Base> base;
    std::vector<Engine::Ref<Damageable>> units;
    std::vector<Engine::Ref<Building>> buildings;
    bool isBaseDestroyed = false;
    float currentTotalCapacity = 0.0f;
    float maxTotalCapacity = 0.0f;
    Engine::ListenerId deathListener = 0;
    Engine::ListenerId baseDeathListener = 0;
};

}  // namespace Core
