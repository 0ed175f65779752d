#pragma once

#include "engine/io/Value.h"
#include "game/Core/MoneySystemSaveData.h"

// The money's SaveData as the save file's "Core.MoneySystem+SaveData" record.
namespace SaveLoad::MoneySystemRecord {

Engine::Nrbf::Value From(const Core::MoneySystemSaveData& data);
// Throws NrbfError for another record or a member of the wrong kind.
Core::MoneySystemSaveData To(const Engine::Nrbf::Value& state);

}  // namespace SaveLoad::MoneySystemRecord
