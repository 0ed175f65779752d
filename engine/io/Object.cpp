/*
 * Gives access to the members of one save object by name. The typed getters pass through typed,
 * get and find in turn, so a missing member or one of another kind ends in an NrbfError that names
 * the class and the member, while find alone reports absence with a null pointer. set changes a
 * value in place, which keeps the members in class order.
 */
#include "engine/io/Object.h"

#include "engine/io/NrbfError.h"

#include <fmt/format.h>

namespace Engine::Nrbf {

Object::Object(std::string className, std::vector<Member> members)
    : className_(std::move(className)), members_(std::move(members)) {}

// Scans in member order, so the first of two equal names wins. The pointer refers into members_
// and must not outlive this object.
const Value* Object::find(std::string_view name) const {
    for (const Member& member : members_)
        if (member.name == name) return &member.value;
    return nullptr;
}

const Value& Object::get(std::string_view name) const {
    if (const Value* value = find(name)) return *value;
    throw NrbfError(fmt::format("{} has no member '{}'", className_, name));
}

// The kind must match exactly and nothing is converted: getSingle on an Int32 member throws.
const Value& Object::typed(std::string_view name, ValueKind kind) const {
    const Value& value = get(name);
    if (value.kind() != kind)
        throw NrbfError(fmt::format("{}.{} is {}, not {}", className_, name, kindName(value.kind()), kindName(kind)));
    return value;
}

std::int32_t Object::getInt32(std::string_view name) const {
    return typed(name, ValueKind::Int32).asInt32();
}
float Object::getSingle(std::string_view name) const {
    return typed(name, ValueKind::Single).asSingle();
}
bool Object::getBoolean(std::string_view name) const {
    return typed(name, ValueKind::Boolean).asBoolean();
}

const std::string& Object::getString(std::string_view name) const {
    return typed(name, ValueKind::String).asString();
}

const IntList& Object::getIntList(std::string_view name) const {
    return typed(name, ValueKind::IntList).asIntList();
}

const ObjectList& Object::getObjectList(std::string_view name) const {
    return typed(name, ValueKind::ObjectList).asObjectList();
}

// Hands out a modifiable object even from a const one, so callers can edit nested objects in
// place.
Object& Object::getObject(std::string_view name) const {
    return typed(name, ValueKind::Object).asObject();
}

Object& Object::set(std::string_view name, Value value) {
    for (Member& member : members_) {
        if (member.name == name) {
            member.value = std::move(value);
            return *this;
        }
    }
    throw NrbfError(fmt::format("{} has no member '{}'", className_, name));
}

}  // namespace Engine::Nrbf
