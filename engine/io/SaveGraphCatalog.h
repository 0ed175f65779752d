#pragma once

#include "engine/io/ClassCatalog.h"

namespace Engine::Nrbf {

// Full names of the classes in the game's save file.
namespace SaveClassNames {
inline constexpr const char* GameManagerSaveData = "Core.GameManager+SaveData";
inline constexpr const char* MoneySystemSaveData = "Core.MoneySystem+SaveData";
inline constexpr const char* CurrentUnitSkillSelectionSaveData = "Core.CurrentUnitSkillSelection+SaveData";
inline constexpr const char* UpgradeManagerSaveData = "Core.Upgrades.UpgradeManager+SaveData";
inline constexpr const char* UnitUpgradeByType = "Core.Upgrades.UnitUpgradeByType";
inline constexpr const char* SkillUpgradeByType = "Core.Upgrades.SkillUpgradeByType";
inline constexpr const char* UnitUpgrade = "Core.Upgrades.UnitUpgrade";
inline constexpr const char* SkillUpgrade = "Core.Upgrades.SkillUpgrade";
inline constexpr const char* UnitType = "Core.Damageables.Units.UnitType";
inline constexpr const char* SkillType = "Core.Skills.SkillType";
}  // namespace SaveClassNames

// The game's save classes with their serialized members in order. Members inherited from
// Upgrade carry the serializer's `Upgrade+` prefix; CurrentLevel is its backing field.
const ClassCatalog& saveGraphCatalog();

}  // namespace Engine::Nrbf
