/*
 * Turns state changes of the game into result lines in two steps. A win or lose builds a record
 * and holds it in pending_; the next state change, or Finish at the end of the run, adds the money
 * and writes it. Attach has to come before the first state change that should count, and the world
 * has to outlive this object.
 */
#include "app/LevelResultLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/ResultLine.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"

namespace App {

std::unique_ptr<LevelResultLog> LevelResultLog::Open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<LevelResultLog>(new LevelResultLog(file));
}

void LevelResultLog::Attach(Engine::World& world) {
    world_ = &world;
    listener_ = Core::GameManager::Instance().OnStateChanged.Subscribe(
        [this](Core::GameState state) { OnStateChanged(state); });
}

LevelResultLog::~LevelResultLog() {
    // A set world_ also means that listener_ is a real subscription. The callback holds this
    // object, so it must go before the object does.
    if (world_) Core::GameManager::Instance().OnStateChanged.Unsubscribe(listener_);
    std::fclose(file_);
}

void LevelResultLog::OnStateChanged(Core::GameState state) {
    const double now = world_->GetTime().time;
    if (state == Core::GameState::Playing || state == Core::GameState::FirstTutorialGame) fightStart_ = now;
    if (state == Core::GameState::Win || state == Core::GameState::Lose) {
        Finish();  // an earlier end still waiting for its money is written first
        nlohmann::ordered_json record = ResultRecord(*world_);
        const int level = record["level"].get<int>();
        // A new map entry starts at 0, so lose, lose, win gives 1, 2, 3; the win then erases the
        // count.
        record["try"] = ++tries_[level];
        // Rounded to milliseconds: 12.34567 becomes 12.346.
        record["levelTime"] = std::round((now - fightStart_) * 1000.0) / 1000.0;
        if (state == Core::GameState::Win) tries_.erase(level);
        pending_ = std::move(record);
        return;
    }
    Finish();
}

void LevelResultLog::Finish() {
    if (!pending_) return;
    nlohmann::ordered_json record = std::move(*pending_);
    pending_.reset();
    record["moneyAfter"] = Core::MoneySystem::Instance().Money();
    Write(std::move(record));
}

void LevelResultLog::Write(nlohmann::ordered_json record) {
    std::fprintf(file_, "%s\n", record.dump().c_str());
    std::fflush(file_);
}

}  // namespace App
