#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/check_layout/LayoutProblem.h"

namespace Tools {

// Checks every screen of the game at the phone and tablet sizes players have: the screens
// are met as a player meets them (LayoutTour), and each one is laid out at every size and
// held to the layout rules (LayoutRules). A problem seen on several screens is told once.
class LayoutChecker {
public:
    static const std::vector<std::string>& ScreenSizes();  // "540x960", ...

    explicit LayoutChecker(std::filesystem::path assetsFolder) : assetsFolder_(std::move(assetsFolder)) {}

    // A short check looks at only the first screens met.
    std::vector<LayoutProblem> CheckAll(int maxScreens = 1 << 30);

private:
    std::filesystem::path assetsFolder_;
};

}  // namespace Tools
