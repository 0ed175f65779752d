/*
 * Keeps the level, price and limits on which the concrete upgrades build. A purchase goes through
 * TryIncreaseCurrentLevel, which announces the new level. The range checks correct nothing: they
 * return a text, and the caller decides what becomes of a bad upgrade.
 */
#include "game/Core/Upgrades/Upgrade.h"

#include <fmt/format.h>

namespace Core::Upgrades {

Upgrade::Upgrade(int initialCost, int costIncreasePerLevel, int maxLevel)
    : maxLevel(maxLevel), initialCost(initialCost), costIncreasePerLevel(costIncreasePerLevel) {}

bool Upgrade::TryIncreaseCurrentLevel() {
    // At or above the maximum (a level above it can only come from damaged data): no more.
    if (IsMaxLevel()) return false;
    // Stored before the event, so listeners already see the new level and price: with costs of 100
    // + 50 per level, going from 2 to 3 moves CurrentCost from 200 to 250.
    ++currentLevel;
    OnCurrentLevelIncreased.Raise(currentLevel);
    return true;
}

void Upgrade::VisitFields(Engine::FieldVisitor& v) {
    // These bounds are wider than those of RangeProblem, which for example refuses a maxLevel of
    // 0.
    v("maxLevel", maxLevel, Engine::Between(0, 1000));
    v("initialCost", initialCost, Engine::Between(0, 1e9));
    v("costIncreasePerLevel", costIncreasePerLevel, Engine::Between(0, 1e9));
    v("CurrentLevel", currentLevel, Engine::Between(0, 1000));
}

std::string Upgrade::RangeProblem() const {
    if (maxLevel < 1 || maxLevel > MAX_LEVEL_LIMIT) {
        return fmt::format("maxLevel {} is outside 1..{}", maxLevel, MAX_LEVEL_LIMIT);
    }
    if (initialCost < 1 || initialCost > MAX_COST) {
        return fmt::format("initialCost {} is outside 1..{}", initialCost, MAX_COST);
    }
    if (costIncreasePerLevel < 0 || costIncreasePerLevel > MAX_COST) {
        return fmt::format("costIncreasePerLevel {} is outside 0..{}", costIncreasePerLevel, MAX_COST);
    }
    // Checked after maxLevel, since the level is measured against it. Only the first problem found
    // is reported.
    if (currentLevel < 0 || currentLevel > maxLevel) {
        return fmt::format("level {} is outside 0..{}", currentLevel, maxLevel);
    }
    return {};
}

std::string Upgrade::RateProblem(const char* name, float rate) {
    // Also false for NaN.
    if (rate >= 0.0f && rate <= MAX_RATE) return {};
    return fmt::format("{} {} is outside 0..{}", name, rate, MAX_RATE);
}

}  // namespace Core::Upgrades
