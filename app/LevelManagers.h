#pragma once

#include <string>
#include <vector>

namespace App {

// The managers a level cannot be played without: each level scene holds exactly one of
// each (the others find them by type), and a level file without them is refused.
inline std::vector<std::string> LevelManagers() {
    return {"Core.EnemyManager", "Core.Player", "Core.UnitSpawner", "Core.InputController"};
}

}  // namespace App
