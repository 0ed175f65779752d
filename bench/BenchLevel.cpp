/*
 * Builds a silent, repeatable game world for benchmarks and advances it in fixed steps. The
 * constructor prepares the surroundings and the game services, and either Play then records the
 * level, loads its scene and enters the Playing state. A scene made in code takes the loader's
 * asynchronous route, with a load object that is already marked as parsed.
 */
#include "bench/BenchLevel.h"

#include <filesystem>
#include <stdexcept>

#include "engine/navigation/NavigationService.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/GameManager.h"

namespace Bench {

namespace {
// A scene whose file is already read: the loader builds it on the next frame.
class ParsedSceneLoad : public Engine::AsyncSceneLoad {
public:
    ParsedSceneLoad(const std::string& name, nlohmann::json scene) {
        sceneName_ = name;
        path_ = "bench/" + name + ".json";
        parsed = std::move(scene);
        progress_ = 0.9f;
        parsed_ = true;
    }
};
}  // namespace

BenchLevel::BenchLevel() {
    Engine::Log::SetEcho(false);
    const auto data = std::filesystem::temp_directory_path() / "siegedrop-bench";
    std::filesystem::create_directories(data);
    Engine::DataFolder::SetOverride(data);
    Audio::GameAudio::SetDeviceMode(Audio::GameAudio::DeviceMode::Silent);
    world_ = std::make_unique<Engine::World>();
    world_->GetRandom().Seed(1);
    // With the fixed seed above, waiting for navigation updates keeps a run from depending on how
    // fast a worker thread happens to be.
    Engine::NavigationService::Of(*world_).SetWaitForUpdates(true);
    world_->Scenes().LoadSceneList();
    Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/GameServices.json"));
}

void BenchLevel::Play(const std::string& sceneName, int level) {
    SetLevel(sceneName, level);
    world_->Scenes().LoadSceneNow(sceneName);
    EnterPlaying();
}

void BenchLevel::Play(const std::string& sceneName, nlohmann::json scene, int level) {
    SetLevel(sceneName, level);
    auto load = std::make_shared<ParsedSceneLoad>(sceneName, std::move(scene));
    // The factory ignores the path it is given and hands out this one load, so it is installed
    // just for the next request and cleared right after. The local pointer stays valid for reading
    // the error once Poll has run.
    world_->Scenes().SetLoadFactory([load](const std::string&) { return load; });
    world_->Scenes().LoadSceneAsync(sceneName);
    world_->Scenes().SetLoadFactory({});
    world_->Scenes().Poll();
    if (!load->Error().empty()) throw std::runtime_error(load->Error());
    EnterPlaying();
}

void BenchLevel::SetLevel(const std::string& sceneName, int level) {
    auto& game = Core::GameManager::Instance();
    game.SetCurrentLevel(level);
    // The index counts from zero: level 3 is stored as index 2.
    game.SetCurrentLevelIndex(level - 1);
    game.SetCurrentSceneName(sceneName);
}

void BenchLevel::EnterPlaying() {
    // One frame runs on the loaded scene before the state changes, and one more after it, so
    // callers start from a level that has already had a frame in Playing.
    Step();
    Core::GameManager::Instance().SetState(Core::GameState::Playing);
    Step();
}

void BenchLevel::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(FRAME);
}

}  // namespace Bench
