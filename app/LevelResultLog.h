#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/scene/Event.h"
#include "game/Core/GameState.h"

namespace Engine {
class World;
}

namespace App {

// Writes one JSON line for every level won or lost during the run: the result line at the
// level's end, with the attempt at that level ("try", from 1), the game seconds of the fight
// ("levelTime") and the money once the level's screen has been left, reward paid
// ("moneyAfter"). For campaign statistics.
class LevelResultLog {
public:
    // Opens (and empties) the file; on failure `error` says why and nothing is returned.
    static std::unique_ptr<LevelResultLog> Open(const std::string& path, std::string& error);
    ~LevelResultLog();
    LevelResultLog(const LevelResultLog&) = delete;
    LevelResultLog& operator=(const LevelResultLog&) = delete;

    // Listens to the game of this world from now on.
    void Attach(Engine::World& world);
    // Writes the level still on its end screen, if any; called at the end of the run.
    void Finish();

private:
    explicit LevelResultLog(std::FILE* file) : file_(file) {}
    void OnStateChanged(Core::GameState state);
    void Write(nlohmann::ordered_json record);

    Engine::World* world_ = nullptr;
    std::FILE* file_;
    Engine::ListenerId listener_{};
    std::optional<nlohmann::ordered_json> pending_;  // a level on its win or lose screen
    std::map<int, int> tries_;                       // attempts so far, by level number
    double fightStart_ = 0.0;
};

}  // namespace App
