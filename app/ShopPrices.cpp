/*
 * Folds the unit offer, the owned units' upgrades and the equipped skill's upgrade into one
 * running minimum, which stays empty when none of them has a price to give.
 */
#include "app/ShopPrices.h"

#include <algorithm>

#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/PrefabStorage.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "game/Core/Upgrades/UpgradeManager.h"

namespace App {

std::optional<int> CheapestPurchase() {
    const auto& roster = Core::CurrentUnitSkillSelection::Instance();
    const auto& storage = Core::PrefabStorage::Instance();
    const auto& upgrades = Core::Upgrades::UpgradeManager::Instance();
    std::optional<int> cheapest;
    // A missing upgrade or one at its highest level adds no price. An empty minimum is compared as
    // the upgrade's own cost, so costs of 50 and then 30 leave 50 and then 30.
    const auto consider = [&cheapest](const Core::Upgrades::Upgrade* upgrade) {
        if (upgrade && !upgrade->IsMaxLevel())
            cheapest = std::min(cheapest.value_or(upgrade->CurrentCost()), upgrade->CurrentCost());
    };
    if (roster.HasUnboughtUnits()) cheapest = roster.GetCheapestUnboughtUnitPrice();
    for (const auto& unit : roster.BoughtUnits()) {
        if (const auto* data = storage.UnitOf(unit)) consider(upgrades.GetUnitUpgradeByType(data->UnitType()).get());
    }
    // Only the equipped skill counts, and one without stored data is passed over.
    if (const auto* skill = storage.SkillOf(roster.CurrentSkillPrefab())) {
        consider(upgrades.GetSkillUpgradeByType(skill->SkillType()).get());
    }
    return cheapest;
}

}  // namespace App
