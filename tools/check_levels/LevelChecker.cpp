#include "tools/check_levels/LevelChecker.h"

#include <algorithm>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/scene/DataError.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/PopupSystem/BasePopup.h"
#include "tools/check_levels/LevelInspector.h"
#include "tools/common/CheckSurroundings.h"

namespace Tools {

namespace fs = std::filesystem;

namespace {

constexpr const char* SceneListFile = "scenes.json";
constexpr const char* TemplatesFolder = "templates";
constexpr const char* ServicesTemplate = "templates/services/GameServices.json";
constexpr float FrameStep = 1.0f / 60.0f;

// The loader's messages begin with the file they are about.
bool NamesItsFile(const std::string& message) {
    return message.rfind("file ", 0) == 0;
}

// A world as the game makes one: the scene list, then its persistent services. (Sound is off
// and the data folder is a scratch one, so nothing of the player's is read or written.)
std::unique_ptr<Engine::World> MakeGameWorld() {
    auto world = std::make_unique<Engine::World>();
    try {
        world->Scenes().LoadSceneList(SceneListFile);
    } catch (const std::exception&) {
        // Reported by the check of the scene list.
    }
    try {
        Engine::Instantiate(*Engine::Assets::LoadTemplate(ServicesTemplate));
    } catch (const std::exception&) {
        // Reported by the template sweep; the level is still checked on services made on demand.
    }
    return world;
}

std::vector<std::string> ErrorLines(const Engine::Log::Capture& log) {
    std::vector<std::string> errors;
    constexpr std::string_view prefix = "[error] ";
    for (const std::string& line : log.Lines()) {
        if (line.rfind(prefix, 0) == 0) errors.push_back(line.substr(prefix.size()));
    }
    return errors;
}

}  // namespace

LevelChecker::LevelChecker(fs::path assetsFolder) : assetsFolder_(std::move(assetsFolder)) {}

void LevelChecker::Report(std::string file, std::string object, std::string message) {
    if (NamesItsFile(message)) file.clear(), object.clear();
    problems_.push_back({std::move(file), std::move(object), std::move(message)});
}

std::vector<LevelProblem> LevelChecker::CheckAll() {
    problems_.clear();
    if (!fs::is_directory(assetsFolder_)) {
        Report(assetsFolder_.string(), "", "is not a folder of game data");
        return problems_;
    }
    const CheckSurroundings surroundings(assetsFolder_, "check-levels");
    std::vector<std::string> scenes;
    CheckSceneList(scenes);
    CheckTemplates();
    CheckServicesAndPopups();
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i) CheckScene(scenes[i], i);
    return problems_;
}

void LevelChecker::CheckSceneList(std::vector<std::string>& scenes) {
    Engine::World world;
    try {
        world.Scenes().LoadSceneList(SceneListFile);
        scenes = world.Scenes().ScenePaths();
    } catch (const std::exception& e) {
        Report(SceneListFile, "", e.what());
    }
}

void LevelChecker::CheckTemplates() {
    const fs::path folder = assetsFolder_ / TemplatesFolder;
    if (!fs::is_directory(folder)) {
        Report(TemplatesFolder, "", "the folder of templates is missing");
        return;
    }
    std::vector<std::string> files;
    // A folder that cannot be listed (a link that loops, no permission) is reported and the
    // rest is still checked.
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; it != end; it.increment(error)) {
        if (error) break;
        const auto& entry = *it;
        // Named without following links: a link that loops has no real path.
        const std::string name = entry.path().lexically_relative(assetsFolder_).generic_string();
        std::error_code entryError;
        if (entry.is_regular_file(entryError) && entry.path().extension() == ".json") {
            files.push_back(name);
        } else if (entryError) {
            Report(name, "", "file " + name + ": cannot be read: " + entryError.message());
        }
    }
    if (error)
        Report(TemplatesFolder, "",
               std::string("file ") + TemplatesFolder + ": cannot be listed whole: " + error.message());
    std::sort(files.begin(), files.end());
    auto world = MakeGameWorld();
    for (const std::string& file : files) {
        try {
            Engine::SceneObject& copy = Engine::Instantiate(*Engine::Assets::LoadTemplate(file));
            world->DestroyImmediate(copy);
        } catch (const std::exception& e) {
            Report(file, "", e.what());
        }
    }
}

void LevelChecker::CheckServicesAndPopups() {
    auto world = MakeGameWorld();
    try {
        Core::PrefabStorage::CheckPresentIn(*world, ServicesTemplate);
    } catch (const std::exception& e) {
        Report(ServicesTemplate, "", e.what());
    }
    try {
        UI::PopupSystem::BasePopup::LoadCheckedList(*world);
    } catch (const std::exception& e) {
        Report(std::string("resources/") + UI::PopupSystem::BasePopup::NAME_OF_POPUP_LIST_RESOURCE + ".json", "",
               e.what());
    }
}

void LevelChecker::CheckScene(const std::string& scenePath, int levelIndex) {
    Engine::Log::Capture log;
    auto world = MakeGameWorld();
    auto& scenes = world->Scenes();
    try {
        auto& game = Core::GameManager::Instance();
        game.SetCurrentLevel(levelIndex + 1);
        game.SetCurrentLevelIndex(levelIndex);
        const auto name = scenes.SceneNameAt(levelIndex);
        if (!name) throw Engine::DataError("the scene list cannot be read");
        scenes.LoadSceneNow(*name);
        world->Step(FrameStep);  // every creation step and the first frame's set-up
    } catch (const std::exception& e) {
        Report(scenePath, "", e.what());
        return;
    }
    for (const std::string& error : ErrorLines(log)) Report(scenePath, "", "logs an error while loading: " + error);
    for (LevelProblem& problem : LevelInspector(*world).Inspect()) Report(scenePath, problem.object, problem.message);
}

}  // namespace Tools
