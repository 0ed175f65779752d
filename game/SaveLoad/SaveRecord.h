#pragma once

#include <string_view>

#include "engine/io/Object.h"
#include "engine/io/Value.h"

namespace SaveLoad::SaveRecord {

// A new record of a save class with every member at its default.
Engine::Nrbf::ObjectPtr Make(std::string_view className);

// The record held by `state`; throws NrbfError when it is not an object of that class.
const Engine::Nrbf::Object& Expect(const Engine::Nrbf::Value& state, std::string_view className);

}  // namespace SaveLoad::SaveRecord
