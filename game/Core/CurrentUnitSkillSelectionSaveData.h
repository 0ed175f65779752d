#pragma once

#include <vector>

namespace Core {

// What the roster keeps in the save file (its "Core.CurrentUnitSkillSelection+SaveData"
// record): positions in the PrefabStorage catalogue.
struct CurrentUnitSkillSelectionSaveData {
    int skillPrefabIndex = -1;
    std::vector<int> unitPrefabIndices;
    std::vector<int> unitsBoughtIndices;
};

}  // namespace Core
