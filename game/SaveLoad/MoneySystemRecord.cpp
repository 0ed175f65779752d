/*
 * Converts the money amount to and from its save record, whose single member must have the same
 * name and integer kind in both directions.
 */
#include "game/SaveLoad/MoneySystemRecord.h"

#include "engine/io/SaveGraphCatalog.h"
#include "game/SaveLoad/SaveRecord.h"

namespace SaveLoad::MoneySystemRecord {

using Engine::Nrbf::SaveClassNames::MoneySystemSaveData;

Engine::Nrbf::Value From(const Core::MoneySystemSaveData& data) {
    auto record = SaveRecord::Make(MoneySystemSaveData);
    record->set("money", data.money);
    return record;
}

Core::MoneySystemSaveData To(const Engine::Nrbf::Value& state) {
    return {SaveRecord::Expect(state, MoneySystemSaveData).getInt32("money")};
}

}  // namespace SaveLoad::MoneySystemRecord
