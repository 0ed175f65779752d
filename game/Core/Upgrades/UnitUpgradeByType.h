#pragma once

#include <memory>

#include "engine/scene/Fields.h"
#include "game/Core/Damageables/Units/UnitType.h"
#include "game/Core/Upgrades/UnitUpgrade.h"

namespace Core::Upgrades {

// One entry of the upgrade manager's list. The upgrade is shared: copies of the entry (a
// captured save state, a shop card) see the same live upgrade.
struct UnitUpgradeByType {
    ::Core::Damageables::Units::UnitType UnitType = ::Core::Damageables::Units::UnitType::Rifleman;
    std::shared_ptr<::Core::Upgrades::UnitUpgrade> UnitUpgrade = std::make_shared<::Core::Upgrades::UnitUpgrade>();

    void VisitFields(Engine::FieldVisitor& v) {
        v("UnitType", UnitType);
        if (!UnitUpgrade) UnitUpgrade = std::make_shared<::Core::Upgrades::UnitUpgrade>();
        v("UnitUpgrade", *UnitUpgrade);
    }
};

}  // namespace Core::Upgrades
