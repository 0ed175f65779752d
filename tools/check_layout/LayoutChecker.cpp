#include "tools/check_layout/LayoutChecker.h"

#include <algorithm>
#include <set>

#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Utils/UI/Theme.h"
#include "tools/check_layout/LayoutRules.h"
#include "tools/check_layout/LayoutTour.h"
#include "tools/check_layout/ScreenElements.h"
#include "tools/common/CheckSurroundings.h"

namespace Tools {

namespace fs = std::filesystem;

namespace {

// The theme follows the assets folder: once the check has put the folder back, the theme is
// read again from it.
struct ThemeFollowsAssets {
    ~ThemeFollowsAssets() { Utils::UI::Theme::Reload(); }
};

glm::vec2 Pixels(const std::string& size) {
    const auto x = size.find('x');
    return {std::stof(size.substr(0, x)), std::stof(size.substr(x + 1))};
}

std::string WithoutDigits(std::string line) {
    std::erase_if(line, [](char c) { return c >= '0' && c <= '9'; });
    return line;
}

}  // namespace

const std::vector<std::string>& LayoutChecker::ScreenSizes() {
    static const std::vector<std::string> sizes{"540x960", "720x1280", "1080x2340", "1440x3200", "1536x2048"};
    return sizes;
}

std::vector<LayoutProblem> LayoutChecker::CheckAll() {
    if (!fs::is_directory(assetsFolder_)) return {{"", assetsFolder_.string(), "", "is not a folder of game data"}};
    const ThemeFollowsAssets theme;  // goes last, after the surroundings are put back
    const CheckSurroundings surroundings(assetsFolder_, "check-layout");
    Utils::UI::Theme::Reload();
    std::vector<LayoutProblem> problems;
    try {
        const auto& theme = Utils::UI::Theme::Current();
        LayoutRules::Settings settings;
        settings.panelStyles = theme.panelStyles;
        settings.panelMinAlpha = theme.panelMinAlpha;
        settings.pointerStyles = theme.pointerStyles;
        settings.highlightDimStyles = theme.highlightDimStyles;
        settings.scrollViewStyles = theme.scrollViewStyles;
        const LayoutRules rules(settings);
        std::set<std::string> told;
        // Each size plays the tour of its own, as a phone of that size would: what the game
        // places by code (fingers on their targets, a card lifted from its slot) is placed
        // for that screen.
        for (const std::string& size : sizes_) {
            surroundings.ForgetProgress();
            ScreenElements::Places glanced;
            auto look = [&](Engine::World& world, bool glance) {
                if (glance) {
                    glanced = ScreenElements::PlacesOf(ScreenElements::Read(world));
                    return;
                }
                const ScreenView view = ScreenElements::Read(world, &glanced, settings.scrollViewStyles);
                for (auto& problem : rules.Check(view)) {
                    // The same fault with another number in it ("4.0", "11.0") is told once.
                    if (told.insert(WithoutDigits(problem.Line())).second) problems.push_back(std::move(problem));
                }
            };
            LayoutTour::Settings tour;
            tour.screen = Pixels(size);
            if (std::string stopped = LayoutTour::Run(look, tour); !stopped.empty()) {
                problems.push_back({size, assetsFolder_.string(), "", std::move(stopped)});
            }
        }
    } catch (const std::exception& e) {
        problems.push_back({"", assetsFolder_.string(), "", e.what()});
    }
    return problems;
}

}  // namespace Tools
