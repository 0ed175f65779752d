#pragma once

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

protected:
    int maxLevel = 10;
    int initialCost = 0;
    int costIncreasePerLevel = 0;
    int currentLevel = 0;
};

}  // namespace Core::Upgrades
