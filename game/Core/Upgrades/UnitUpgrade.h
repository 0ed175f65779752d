#pragma once

#include "game/Core/Upgrades/Upgrade.h"

namespace Core::Upgrades {

// The upgrade of a unit type. With r = statIncreasePerLevel x CurrentLevel, health and damage
// grow by (1 + r), attack cooldown and spawn cost shrink by (1 - r); linear, not compounded.
class UnitUpgrade : public Upgrade {
public:
    UnitUpgrade() = default;
    UnitUpgrade(int initialCost, int costIncreasePerLevel, float statIncreasePerLevel = 0.05f,
                float spawnCostDecreasePerLevel = 0.02f);

    float StatIncreasePerLevel() const { return statIncreasePerLevel; }
    // A rate of its own that is shown only: spawn costs shrink by the stat rate.
    float SpawnCostDecreasePerLevel() const { return spawnCostDecreasePerLevel; }

    float GetStatRateFromCurrentLevel() const;
    float GetSpawnCostDecreaseFromCurrentLevel() const;
    float GetStatFromCurrentLevel(float stat) const;
    float GetAttackCooldownFromCurrentLevel(float cooldown) const;
    float GetSpawnCostDecreaseFromCurrentLevel(float spawnCost) const;

    void VisitFields(Engine::FieldVisitor& v) override;
    // The base's ranges, and each rate within 0..1.
    std::string RangeProblem() const override;

private:
    float statIncreasePerLevel = 0.05f;
    float spawnCostDecreasePerLevel = 0.02f;
};

}  // namespace Core::Upgrades
