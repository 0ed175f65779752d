#pragma once

#include <vector>

#include "game/Core/Upgrades/SkillUpgradeByType.h"
#include "game/Core/Upgrades/UnitUpgradeByType.h"

namespace Core::Upgrades {

// What the upgrade manager keeps in the save file (its "Core.Upgrades.UpgradeManager+SaveData"
// record): one upgrade per unit type and per skill type.
struct UpgradeManagerSaveData {
    std::vector<UnitUpgradeByType> unitUpgrades;
    std::vector<SkillUpgradeByType> skillUpgrades;
};

}  // namespace Core::Upgrades
