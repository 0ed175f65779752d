/*
 * Implements the checked reads and the content comparison of save-graph slots. An accessor first
 * passes through expect, which compares the variant's current alternative with the wanted kind and
 * throws an NrbfError naming both, so the std::get after it cannot fail. Equality recurses through
 * lists, objects and dictionaries, taking pointer identity as a shortcut before it compares
 * contents.
 */
#include "engine/io/Value.h"

#include "engine/io/Dictionary.h"
#include "engine/io/NrbfError.h"
#include "engine/io/Object.h"

#include <fmt/format.h>

#include <bit>

namespace Engine::Nrbf {

namespace {

bool sameObject(const ObjectPtr& a, const ObjectPtr& b) {
    if (!a || !b) return !a && !b;
    return a == b || *a == *b;
}

}  // namespace

bool operator==(const ObjectList& a, const ObjectList& b) {
    // The element class counts too, so two empty lists of different classes are unequal. Equal
    // sizes keep the index below within both lists.
    if (a.elementClass != b.elementClass || a.items.size() != b.items.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (!sameObject(a.items[i], b.items[i])) return false;
    return true;
}

std::string_view kindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Null: return "null";
    case ValueKind::Int32: return "an int32";
    case ValueKind::Single: return "a float";
    case ValueKind::Boolean: return "a bool";
    case ValueKind::String: return "a string";
    case ValueKind::Object: return "an object";
    case ValueKind::IntList: return "a list of int";
    case ValueKind::ObjectList: return "a list of objects";
    case ValueKind::Dictionary: return "a dictionary";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

Value::Value(ObjectPtr value) {
    // A null pointer leaves the variant at its first alternative, so kind() reports Null rather
    // than Object with nothing behind it, which asObject would dereference. The dictionary
    // constructor does the same.
    if (value) data_ = std::move(value);
}

Value::Value(DictionaryPtr value) {
    if (value) data_ = std::move(value);
}

void Value::expect(ValueKind wanted) const {
    if (kind() != wanted) throw NrbfError(fmt::format("expected {}, found {}", kindName(wanted), kindName(kind())));
}

std::int32_t Value::asInt32() const {
    expect(ValueKind::Int32);
    return std::get<std::int32_t>(data_);
}

float Value::asSingle() const {
    expect(ValueKind::Single);
    return std::get<float>(data_);
}

bool Value::asBoolean() const {
    expect(ValueKind::Boolean);
    return std::get<bool>(data_);
}

const std::string& Value::asString() const {
    expect(ValueKind::String);
    return std::get<std::string>(data_);
}

const IntList& Value::asIntList() const {
    expect(ValueKind::IntList);
    return std::get<IntList>(data_);
}

const ObjectList& Value::asObjectList() const {
    expect(ValueKind::ObjectList);
    return std::get<ObjectList>(data_);
}

Object& Value::asObject() const {
    return *objectPtr();
}

Dictionary& Value::asDictionary() const {
    return *dictionaryPtr();
}

const ObjectPtr& Value::objectPtr() const {
    expect(ValueKind::Object);
    return std::get<ObjectPtr>(data_);
}

const DictionaryPtr& Value::dictionaryPtr() const {
    expect(ValueKind::Dictionary);
    return std::get<DictionaryPtr>(data_);
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case ValueKind::Single:
        // By bits, so that a stored NaN equals itself and 0.0 differs from -0.0, as in the file.
        return std::bit_cast<std::uint32_t>(a.asSingle()) == std::bit_cast<std::uint32_t>(b.asSingle());
    case ValueKind::Object: return sameObject(a.objectPtr(), b.objectPtr());
    case ValueKind::Dictionary: return a.dictionaryPtr() == b.dictionaryPtr() || a.asDictionary() == b.asDictionary();
    // Both kinds are equal here, so the variant compares the held values directly: two nulls
    // match, and object lists go through the operator above.
    default: return a.data_ == b.data_;
    }
}

}  // namespace Engine::Nrbf
