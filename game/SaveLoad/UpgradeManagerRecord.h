#pragma once

#include "engine/io/Value.h"
#include "game/Core/Upgrades/UpgradeManagerSaveData.h"

// The upgrade manager's SaveData as the save file's "Core.Upgrades.UpgradeManager+SaveData"
// record, with its lists of UnitUpgradeByType and SkillUpgradeByType.
namespace SaveLoad::UpgradeManagerRecord {

// A copy of the values: the record does not share the live upgrades.
Engine::Nrbf::Value From(const Core::Upgrades::UpgradeManagerSaveData& data);
// New upgrade objects with every saved value. A null list reads as empty and a null entry is
// left out (the manager keeps its configured entry for a type the save lacks); an entry
// without its upgrade comes back with a null upgrade, which the manager drops. Throws
// NrbfError for another record or a member of the wrong kind.
Core::Upgrades::UpgradeManagerSaveData To(const Engine::Nrbf::Value& state);

}  // namespace SaveLoad::UpgradeManagerRecord
