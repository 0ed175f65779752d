#pragma once

#include "engine/io/NrbfFormat.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine::Nrbf {

// The records of a file as read, before the graph is built from them.

struct MemberType {
    BinaryType type;
    std::uint8_t primitive = 0;
    std::string className;  // without assembly names
};

struct ClassLayout {
    std::string name;  // without assembly names
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

struct RawRef {
    std::int32_t id;
};

// A primitive read in place, null, or the id of a record (nested or referenced).
using RawValue = std::variant<std::monostate, std::int32_t, float, bool, RawRef>;

struct RawObject {
    enum class Kind { Class, String, IntArray, ObjectArray };
    Kind kind;
    std::size_t offset = 0;
    const ClassLayout* layout = nullptr;
    std::vector<RawValue> values;  // class members in layout order, or array elements
    std::string text;
    std::vector<std::int32_t> ints;
};

struct ParsedStream {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, RawObject> objects;
    std::deque<ClassLayout> layouts;
};

}  // namespace Engine::Nrbf
