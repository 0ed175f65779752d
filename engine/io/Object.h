#pragma once

#include "engine/io/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Nrbf {

struct Member {
    std::string name;
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

// An instance of one of the save classes: its full class name and its members in the order
// of the class (ClassCatalog::instantiate makes one with every member at its default).
class Object {
public:
    Object(std::string className, std::vector<Member> members);

    const std::string& className() const { return className_; }
    const std::vector<Member>& members() const { return members_; }

    const Value* find(std::string_view name) const;
    // Throws NrbfError naming the class and member when it is missing or of another kind.
    const Value& get(std::string_view name) const;
    std::int32_t getInt32(std::string_view name) const;
    float getSingle(std::string_view name) const;
    bool getBoolean(std::string_view name) const;
    const std::string& getString(std::string_view name) const;
    const IntList& getIntList(std::string_view name) const;
    const ObjectList& getObjectList(std::string_view name) const;
    Object& getObject(std::string_view name) const;

    // Replaces the value of an existing member; an unknown name throws NrbfError.
    Object& set(std::string_view name, Value value);

    friend bool operator==(const Object&, const Object&) = default;

private:
    const Value& typed(std::string_view name, ValueKind kind) const;

    std::string className_;
    std::vector<Member> members_;
};

}  // namespace Engine::Nrbf
