#include "app/ResultLine.h"

#include <nlohmann/json.hpp>

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"

namespace App {

std::string ResultLine(Engine::World& world) {
    nlohmann::ordered_json line;
    auto& game = Core::GameManager::Instance();
    line["level"] = game.CurrentLevel();
    line["scene"] = world.Scenes().ActiveSceneName();
    line["state"] = std::string(Engine::EnumNames<Core::GameState>::names[static_cast<int>(game.State())]);
    line["money"] = Core::MoneySystem::Instance().Money();
    line["frames"] = world.GetTime().frameCount;
    line["time"] = std::round(world.GetTime().time * 1000.0) / 1000.0;
    return line.dump();
}

}  // namespace App
