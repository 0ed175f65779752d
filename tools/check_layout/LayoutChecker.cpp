#include "tools/check_layout/LayoutChecker.h"

#include <unistd.h>

#include <algorithm>
#include <set>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Audio/GameAudio.h"
#include "game/Utils/UI/Theme.h"
#include "tools/check_layout/LayoutRules.h"
#include "tools/check_layout/LayoutTour.h"
#include "tools/check_layout/ScreenElements.h"

namespace Tools {

namespace fs = std::filesystem;

namespace {

// What the check changes of the process for its time: the assets folder, a scratch data
// folder (a fresh save), silent sound and a quiet log. All of it is put back when it ends.
class CheckSurroundings {
public:
    explicit CheckSurroundings(const fs::path& assetsFolder)
        : previousRoot_(Engine::Assets::Root()),
          previousAudio_(Audio::GameAudio::GetDeviceMode()),
          previousEcho_(Engine::Log::Echo()),
          dataFolder_(fs::temp_directory_path() / ("siegedrop-check-layout-" + std::to_string(::getpid()))) {
        Engine::Assets::SetRoot(assetsFolder);
        Engine::Assets::ClearCache();
        Utils::UI::Theme::Reload();
        fs::remove_all(dataFolder_);
        fs::create_directories(dataFolder_);
        Engine::DataFolder::SetOverride(dataFolder_);
        Audio::GameAudio::SetDeviceMode(Audio::GameAudio::DeviceMode::Silent);
        Engine::Log::SetEcho(false);
    }
    ~CheckSurroundings() {
        Engine::Log::SetEcho(previousEcho_);
        Audio::GameAudio::SetDeviceMode(previousAudio_);
        Engine::DataFolder::ClearOverride();
        std::error_code ignored;
        fs::remove_all(dataFolder_, ignored);
        Engine::Assets::SetRoot(previousRoot_);
        Engine::Assets::ClearCache();
        Utils::UI::Theme::Reload();
    }
    // Every tour starts from a fresh save, as a new player does.
    void ForgetProgress() const {
        fs::remove_all(dataFolder_);
        fs::create_directories(dataFolder_);
    }
    CheckSurroundings(const CheckSurroundings&) = delete;
    CheckSurroundings& operator=(const CheckSurroundings&) = delete;

private:
    fs::path previousRoot_;
    Audio::GameAudio::DeviceMode previousAudio_;
    bool previousEcho_;
    fs::path dataFolder_;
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
    const CheckSurroundings surroundings(assetsFolder_);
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
