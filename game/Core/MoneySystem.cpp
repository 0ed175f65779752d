#include "game/Core/MoneySystem.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Log.h"
#include "game/SaveLoad/MoneySystemRecord.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(MoneySystem);

void MoneySystem::SetMoney(int value) {
    // Saturated at what a save may hold, so the next start reads back what was written.
    money = std::min(value, MAX_SAVED_MONEY);
    OnMoneyChanged.Raise(money);
}

int MoneySystem::Saturated(std::int64_t amount) {
    return static_cast<int>(std::clamp<std::int64_t>(amount, std::numeric_limits<int>::min(), MAX_SAVED_MONEY));
}

int MoneySystem::GetMoneyPerLevelWin(int currentLevel) const {
    return Saturated(std::int64_t{fixedMoneyForLevel} + std::int64_t{currentLevel} * moneyIncreasePerLevel);
}

void MoneySystem::RestoreState(const SaveData& state) {
    // Play never spends below zero, and no run of wins comes near the upper bound: anything
    // outside can only be damaged data, and a new game's amount replaces it.
    if (state.money < 0 || state.money > MAX_SAVED_MONEY) {
        Engine::Log::Warning("Saved money {} is outside 0..{}; set to 0", state.money, MAX_SAVED_MONEY);
        money = 0;
        return;
    }
    money = state.money;
}

Engine::Nrbf::Value MoneySystem::CaptureBoxedState() const {
    return SaveLoad::MoneySystemRecord::From(CaptureState());
}

void MoneySystem::RestoreBoxedState(const Engine::Nrbf::Value& state) {
    RestoreState(SaveLoad::MoneySystemRecord::To(state));
}

}  // namespace Core
