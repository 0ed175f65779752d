#pragma once

#include <string>
#include <vector>

namespace Core {

// What the game manager keeps in the save file (its "Core.GameManager+SaveData" record): the
// player's place in the sequence of levels.
struct GameManagerSaveData {
    int currentLevel = 1;
    int currentLevelIndex = 0;
    std::string currentSceneName;
    bool loopedOrder = false;
    int previousLevelIndex = 0;
    bool showedSecondLevelTutorial = false;
    // The best stars won on each level scene, by scene index; a level never won has none
    // (0, or no entry). Files from before the stars were kept have no list.
    std::vector<int> levelStars;
};

}  // namespace Core
