#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/check_levels/LevelProblem.h"

namespace Tools {

// Checks the game's data the way the game loads it: the scene list, every template and every
// level scene of the list, each built into its own world with the real loader, navigation and
// physics. A level must have an EnemyManager, a Base and enemy health to destroy; its
// buildings and traps must stand on the ground where units can walk to them; and the ground
// the player may drop units on must lie outside the block circle and lead to the base.
class LevelChecker {
public:
    explicit LevelChecker(std::filesystem::path assetsFolder);

    // Every problem found; empty when the assets are sound.
    std::vector<LevelProblem> CheckAll();

private:
    void CheckSceneList(std::vector<std::string>& scenes);
    void CheckTemplates();
    void CheckServicesAndPopups();
    void CheckScene(const std::string& scenePath, int levelIndex);
    void Report(std::string file, std::string object, std::string message);

    std::filesystem::path assetsFolder_;
    std::vector<LevelProblem> problems_;
};

}  // namespace Tools
