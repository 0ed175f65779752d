/*
 * Scales a skill's stats linearly with the upgrade level, and visits and checks its own rate
 * before handing over to the base class.
 */
#include "game/Core/Upgrades/SkillUpgrade.h"

namespace Core::Upgrades {

SkillUpgrade::SkillUpgrade(int initialCost, int costIncreasePerLevel, float statIncreasePerLevel)
    : Upgrade(initialCost, costIncreasePerLevel, 10), statIncreasePerLevel(statIncreasePerLevel) {}

float SkillUpgrade::GetStatRateFromCurrentLevel() const {
    return statIncreasePerLevel * CurrentLevel();
}

// At rate 0.05 and level 3, a stat of 200 becomes 200 + 0.05 x 200 x 3 = 230; at level 0 it is
// unchanged.
float SkillUpgrade::GetStatFromCurrentLevel(float stat) const {
    return stat + statIncreasePerLevel * stat * CurrentLevel();
}

void SkillUpgrade::VisitFields(Engine::FieldVisitor& v) {
    v("statIncreasePerLevel", statIncreasePerLevel, Engine::Share);
    Upgrade::VisitFields(v);
}

std::string SkillUpgrade::RangeProblem() const {
    if (auto problem = RateProblem("statIncreasePerLevel", statIncreasePerLevel); !problem.empty()) return problem;
    return Upgrade::RangeProblem();
}

}  // namespace Core::Upgrades
