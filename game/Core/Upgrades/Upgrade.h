#pragma once

#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"

namespace Core::Upgrades {

// A levelled upgrade bought with money in the shop. Level 0 is "not upgraded"; the price of
// the next level grows by costIncreasePerLevel for every level already bought.
class Upgrade {
public:
    Upgrade() = default;
    Upgrade(int initialCost, int costIncreasePerLevel, int maxLevel = 10);
    virtual ~Upgrade() = default;

    int InitialCost() const { return initialCost; }
    int CostIncreasePerLevel() const { return costIncreasePerLevel; }
    int MaxLevel() const { return maxLevel; }
    int CurrentLevel() const { return currentLevel; }
    // Raises nothing.
    void SetCurrentLevel(int level) { currentLevel = level; }
    bool IsMaxLevel() const { return currentLevel >= maxLevel; }
    // The price of the next level.
    int CurrentCost() const { return initialCost + costIncreasePerLevel * currentLevel; }

    // One level up, raising OnCurrentLevelIncreased with the new level; false (and nothing
    // changes) at the maximum level. Money is the caller's business.
    bool TryIncreaseCurrentLevel();

    // Not saved.
    Engine::Event<int> OnCurrentLevelIncreased;

    // The saved members, under their data-file names.
    virtual void VisitFields(Engine::FieldVisitor& v);

    // The bounds a restored upgrade's values must keep, far beyond any configured upgrade;
    // within them no price overflows (MAX_COST + MAX_COST x MAX_LEVEL_LIMIT fits an int).
    static constexpr int MAX_LEVEL_LIMIT = 1000;
    static constexpr int MAX_COST = 1'000'000;
    // Empty when every value is within its range (maxLevel 1..MAX_LEVEL_LIMIT, initialCost
    // 1..MAX_COST, costIncreasePerLevel 0..MAX_COST, CurrentLevel 0..maxLevel); otherwise
    // what is not.
    virtual std::string RangeProblem() const;

protected:
    // A per-level rate: a whole base value per level is already far beyond any design.
    static constexpr float MAX_RATE = 1.0f;
    // Empty when 0 <= rate <= MAX_RATE (a NaN is not); otherwise what is wrong, by name.
    static std::string RateProblem(const char* name, float rate);

    int maxLevel = 10;
    int initialCost = 0;
    int costIncreasePerLevel = 0;
    int currentLevel = 0;
};

}  // namespace Core::Upgrades
