#pragma once

#include "game/Core/Upgrades/Upgrade.h"

namespace Core::Upgrades {

// The upgrade of a skill type: damage and radius grow by (1 + statIncreasePerLevel x level).
class SkillUpgrade : public Upgrade {
public:
    SkillUpgrade() = default;
    SkillUpgrade(int initialCost, int costIncreasePerLevel, float statIncreasePerLevel = 0.05f);

    float StatIncreasePerLevel() const { return statIncreasePerLevel; }
    float GetStatRateFromCurrentLevel() const;
    float GetStatFromCurrentLevel(float stat) const;

    void VisitFields(Engine::FieldVisitor& v) override;
    // The base's ranges, and each rate within 0..1.
    std::string RangeProblem() const override;

private:
    float statIncreasePerLevel = 0.05f;
};

}  // namespace Core::Upgrades
