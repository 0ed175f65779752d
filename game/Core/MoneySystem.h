#pragma once

#include <cstdint>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "game/Core/MoneySystemSaveData.h"
#include "game/SaveLoad/ISaveable.h"
#include "game/Utils/Singleton.h"

namespace Core {

// The player's money between levels, and the base reward of a won level.
class MoneySystem : public Utils::Singleton<MoneySystem>, public SaveLoad::ISaveable {
    SIEGEDROP_COMPONENT("Core.MoneySystem")

public:
    using SaveData = MoneySystemSaveData;

    int Money() const { return money; }
    // Stores the amount, at most MAX_SAVED_MONEY, and raises OnMoneyChanged, also when it is
    // unchanged. No lower bound: callers check HasEnoughMoney first.
    void SetMoney(int value);

    // fixedMoneyForLevel + currentLevel x moneyIncreasePerLevel, counted in 64 bits and
    // saturated at MAX_SAVED_MONEY.
    int GetMoneyPerLevelWin(int currentLevel) const;
    // An amount counted in 64 bits, saturated at MAX_SAVED_MONEY (and the int limit below).
    static int Saturated(std::int64_t amount);
    // An exact amount is enough.
    bool HasEnoughMoney(int neededSum) const { return money >= neededSum; }

    // The most a restored save may hold; far above what play earns, and far enough below the
    // int limit that the rewards added later cannot overflow it.
    static constexpr int MAX_SAVED_MONEY = 1'000'000'000;

    SaveData CaptureState() const { return {money}; }
    // Sets the amount without raising OnMoneyChanged (open screens read it when they open).
    // An amount outside 0..MAX_SAVED_MONEY is damaged data: 0, with a log line.
    void RestoreState(const SaveData& state);
    // The same as the save file's "Core.MoneySystem+SaveData" record.
    Engine::Nrbf::Value CaptureBoxedState() const override;
    void RestoreBoxedState(const Engine::Nrbf::Value& state) override;

    Engine::Event<int> OnMoneyChanged;

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        v("fixedMoneyForLevel", fixedMoneyForLevel, Engine::Between(0, 1e6));
        v("moneyIncreasePerLevel", moneyIncreasePerLevel, Engine::Between(0, 1e6));
    }

private:
    int fixedMoneyForLevel = 250;
    int moneyIncreasePerLevel = 50;
    int money = 0;
};

}  // namespace Core
