#include "game/Core/MoneySystem.h"

#include "engine/platform/Log.h"
#include "game/SaveLoad/MoneySystemRecord.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(MoneySystem);

void MoneySystem::SetMoney(int value) {
    money = value;
    OnMoneyChanged.Raise(value);
}

int MoneySystem::GetMoneyPerLevelWin(int currentLevel) const {
    return fixedMoneyForLevel + currentLevel * moneyIncreasePerLevel;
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

Engine::Nrbf::Value MoneySystem::CaptureBoxedState() const { return SaveLoad::MoneySystemRecord::From(CaptureState()); }

void MoneySystem::RestoreBoxedState(const Engine::Nrbf::Value& state) {
    RestoreState(SaveLoad::MoneySystemRecord::To(state));
}

}  // namespace Core
