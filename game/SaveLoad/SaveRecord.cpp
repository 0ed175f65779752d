/*
 * Creates records for the services' save data and checks them on the way back, so that each
 * service shares one way to build a record and one way to refuse a wrong one.
 */
#include "game/SaveLoad/SaveRecord.h"

#include <fmt/format.h>

#include "engine/io/NrbfError.h"
#include "engine/io/SaveGraphCatalog.h"

namespace SaveLoad::SaveRecord {

using Engine::Nrbf::NrbfError;
using Engine::Nrbf::ValueKind;

Engine::Nrbf::ObjectPtr Make(std::string_view className) {
    return Engine::Nrbf::saveGraphCatalog().instantiate(className);
}

// The kind is tested before asObject, then the class name must match exactly. The result refers to
// the record held by the state, so use it only while that state is alive.
const Engine::Nrbf::Object& Expect(const Engine::Nrbf::Value& state, std::string_view className) {
    if (state.kind() != ValueKind::Object) {
        throw NrbfError(fmt::format("expected a {} record, found {}", className, Engine::Nrbf::kindName(state.kind())));
    }
    const Engine::Nrbf::Object& record = state.asObject();
    if (record.className() != className) {
        throw NrbfError(fmt::format("expected a {} record, found a {} record", className, record.className()));
    }
    return record;
}

}  // namespace SaveLoad::SaveRecord
