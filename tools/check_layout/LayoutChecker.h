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

    explicit LayoutChecker(std::filesystem::path assetsFolder, std::vector<std::string> sizes = ScreenSizes())
        : assetsFolder_(std::move(assetsFolder)), sizes_(std::move(sizes)) {}

    // Every problem found; empty when every screen fits every size.
    std::vector<LayoutProblem> CheckAll();

private:
    std::filesystem::path assetsFolder_;
    std::vector<std::string> sizes_;
};

}  // namespace Tools
