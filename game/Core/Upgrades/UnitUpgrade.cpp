/*
 * Works out a unit's upgraded stats from its base values and the current level. Nothing is stored
 * back, so callers must pass the base value each time; passing an upgraded one would apply the
 * rate twice.
 */
#include "game/Core/Upgrades/UnitUpgrade.h"

namespace Core::Upgrades {

UnitUpgrade::UnitUpgrade(int initialCost, int costIncreasePerLevel, float statIncreasePerLevel,
                         float spawnCostDecreasePerLevel)
    : Upgrade(initialCost, costIncreasePerLevel, 10),
      statIncreasePerLevel(statIncreasePerLevel),
      spawnCostDecreasePerLevel(spawnCostDecreasePerLevel) {}

float UnitUpgrade::GetStatRateFromCurrentLevel() const {
    return statIncreasePerLevel * CurrentLevel();
}

float UnitUpgrade::GetSpawnCostDecreaseFromCurrentLevel() const {
    return spawnCostDecreasePerLevel * CurrentLevel();
}

float UnitUpgrade::GetStatFromCurrentLevel(float stat) const {
    return stat + statIncreasePerLevel * stat * CurrentLevel();
}

// A 2 s cooldown at rate 0.05 and level 4 becomes 1.6 s. The result stays above zero only while
// rate x level is below 1.
float UnitUpgrade::GetAttackCooldownFromCurrentLevel(float cooldown) const {
    return cooldown - statIncreasePerLevel * cooldown * CurrentLevel();
}

// Unlike the overload without arguments, this returns the reduced cost itself, not a rate: 20 at
// stat rate 0.05 and level 4 gives 16.
float UnitUpgrade::GetSpawnCostDecreaseFromCurrentLevel(float spawnCost) const {
    return spawnCost - statIncreasePerLevel * spawnCost * CurrentLevel();
}

void UnitUpgrade::VisitFields(Engine::FieldVisitor& v) {
    v("statIncreasePerLevel", statIncreasePerLevel, Engine::Share);
    v("spawnCostDecreasePerLevel", spawnCostDecreasePerLevel, Engine::Share);
    Upgrade::VisitFields(v);
}

// Returns the first problem found, own rates before the base's; an empty string from a check means
// it found none.
std::string UnitUpgrade::RangeProblem() const {
    if (auto problem = RateProblem("statIncreasePerLevel", statIncreasePerLevel); !problem.empty()) return problem;
    if (auto problem = RateProblem("spawnCostDecreasePerLevel", spawnCostDecreasePerLevel); !problem.empty()) {
        return problem;
    }
    return Upgrade::RangeProblem();
}

}  // namespace Core::Upgrades
