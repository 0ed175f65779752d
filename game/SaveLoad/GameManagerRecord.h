#pragma once

#include "engine/io/Value.h"
#include "game/Core/GameManagerSaveData.h"

// The game manager's SaveData as the save file's "Core.GameManager+SaveData" record.
namespace SaveLoad::GameManagerRecord {

Engine::Nrbf::Value From(const Core::GameManagerSaveData& data);
// Throws NrbfError for another record or a member of the wrong kind. A null scene name (a
// file written elsewhere) reads as empty; the game manager repairs it against the scene list.
// A file from before the stars were kept has no levelStars: no stars are known.
Core::GameManagerSaveData To(const Engine::Nrbf::Value& state);

}  // namespace SaveLoad::GameManagerRecord
