#pragma once

#include <memory>

#include "engine/scene/Fields.h"
#include "game/Core/Skills/SkillType.h"
#include "game/Core/Upgrades/SkillUpgrade.h"

namespace Core::Upgrades {

// One entry of the upgrade manager's skill list; the upgrade is shared like UnitUpgradeByType's.
struct SkillUpgradeByType {
    ::Core::Skills::SkillType SkillType = ::Core::Skills::SkillType::Airstrike;
    std::shared_ptr<::Core::Upgrades::SkillUpgrade> SkillUpgrade = std::make_shared<::Core::Upgrades::SkillUpgrade>();

    void VisitFields(Engine::FieldVisitor& v) {
        v("SkillType", SkillType);
        if (!SkillUpgrade) SkillUpgrade = std::make_shared<::Core::Upgrades::SkillUpgrade>();
        v("SkillUpgrade", *SkillUpgrade);
    }
};

}  // namespace Core::Upgrades
