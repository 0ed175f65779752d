#pragma once

namespace Core {

// What the money keeps in the save file (its "Core.MoneySystem+SaveData" record).
struct MoneySystemSaveData {
    int money = 0;
};

}  // namespace Core
