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
    v("maxLevel", maxLevel);
    v("initialCost", initialCost);
    v("costIncreasePerLevel", costIncreasePerLevel);
    v("CurrentLevel", currentLevel);
}

}  // namespace Core::Upgrades
