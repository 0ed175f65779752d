#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/navigation/NavigationService.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/Player.h"

namespace {

// The full level in play, with `count` riflemen of the player's dropped in a ring around the
// enemy position, the way a finger sweeping the block circle's edge drops them.
struct Battle {
    std::unique_ptr<Engine::World> world;

    explicit Battle(int count) {
        Engine::Log::SetEcho(false);
        const auto data = std::filesystem::temp_directory_path() / "siegedrop-bench";
        std::filesystem::create_directories(data);
        Engine::DataFolder::SetOverride(data);
        Audio::GameAudio::SetDeviceMode(Audio::GameAudio::DeviceMode::Silent);
        world = std::make_unique<Engine::World>();
        world->GetRandom().Seed(1);
        Engine::NavigationService::Of(*world).SetWaitForUpdates(true);
        world->Scenes().LoadSceneList();
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/GameServices.json"));
        auto& game = Core::GameManager::Instance();
        game.SetCurrentLevel(3);
        game.SetCurrentLevelIndex(2);
        game.SetCurrentSceneName("Level3");
        world->Scenes().LoadSceneNow("Level3");
        world->Step(1.0f / 60.0f);
        game.SetState(Core::GameState::Playing);
        world->Step(1.0f / 60.0f);

        auto rifleman = Engine::Assets::LoadTemplate("templates/units/player/Rifleman.json");
        auto* enemy = world->FindObjectOfType<Core::EnemyManager>();
        auto* player = world->FindObjectOfType<Core::Player>();
        const glm::vec3 centre = enemy->BlockCentre();
        for (int i = 0; i < count; ++i) {
            // Rows of rings outside the block circle, on the side the player comes from.
            const float ring = enemy->SpawnBlockRange() + 2.0f + 1.2f * static_cast<float>(i / 40);
            const float a = -1.5708f + (static_cast<float>(i % 40) / 39.0f - 0.5f) * 2.2f;
            const glm::vec3 at = centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * ring;
            auto* unit = Engine::Instantiate(Engine::TemplateRef<Core::Damageables::Units::Unit>{rifleman}, at,
                                             Engine::LookRotation(centre - at));
            player->AddUnit(*unit);
            unit->OnGrounded();
        }
        for (int i = 0; i < 30; ++i) world->Step(1.0f / 60.0f);  // settle into the fight
    }
};

void BM_Battle(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) battle.world->Step(1.0f / 60.0f);
    auto* player = battle.world->FindObjectOfType<Core::Player>();
    state.counters["unitsAlive"] = player ? static_cast<double>(player->Units().size()) : 0.0;
}
BENCHMARK(BM_Battle)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
