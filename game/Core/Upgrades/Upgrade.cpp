#include "game/Core/Upgrades/Upgrade.h"

namespace Core::Upgrades {

Upgrade::Upgrade(int initialCost, int costIncreasePerLevel, int maxLevel)
    : maxLevel(maxLevel), initialCost(initialCost), costIncreasePerLevel(costIncreasePerLevel) {}

bool Upgrade::TryIncreaseCurrentLevel() {
    // At or above the maximum (a level above it can only come from damaged data): no more.
    if (IsMaxLevel()) return false;
    ++currentLevel;
    OnCurrentLevelIncreased.Raise(currentLevel);
    return true;
}

void Upgrade::VisitFields(Engine::FieldVisitor& v) {
    v("maxLevel", maxLevel, Engine::Between(0, 1000));
    v("initialCost", initialCost, Engine::Between(0, 1e9));
    v("costIncreasePerLevel", costIncreasePerLevel, Engine::Between(0, 1e9));
    v("CurrentLevel", currentLevel, Engine::Between(0, 1000));
}

}  // namespace Core::Upgrades
