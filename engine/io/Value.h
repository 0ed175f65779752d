#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Nrbf {

class Object;
class Dictionary;
using ObjectPtr = std::shared_ptr<Object>;
using DictionaryPtr = std::shared_ptr<Dictionary>;

// A List<int>: its elements, without the spare capacity the file carries.
struct IntList {
    std::vector<std::int32_t> items;
    friend bool operator==(const IntList&, const IntList&) = default;
};

// A List<T> of save-class objects; an element may be null.
struct ObjectList {
    std::string elementClass;
    std::vector<ObjectPtr> items;
    friend bool operator==(const ObjectList& a, const ObjectList& b);
};

enum class ValueKind { Null, Int32, Single, Boolean, String, Object, IntList, ObjectList, Dictionary };

// "an int32", "a dictionary", "null", ... for messages.
std::string_view kindName(ValueKind kind);

// One slot of a save graph. Enumerations are held as their int32 value; the class of the
// member says which enumeration it is. Comparison is by content, not by identity (floats by
// their bits).
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::int32_t value) : data_(value) {}
    Value(float value) : data_(value) {}
    Value(bool value) : data_(value) {}
    Value(std::string value) : data_(std::move(value)) {}
    Value(const char* value) : data_(std::string(value)) {}
    Value(IntList value) : data_(std::move(value)) {}
    Value(ObjectList value) : data_(std::move(value)) {}
    Value(ObjectPtr value);
    Value(DictionaryPtr value);

    ValueKind kind() const { return static_cast<ValueKind>(data_.index()); }
    bool isNull() const { return kind() == ValueKind::Null; }

    // Each throws NrbfError when the value is of another kind (null included).
    std::int32_t asInt32() const;
    float asSingle() const;
    bool asBoolean() const;
    const std::string& asString() const;
    const IntList& asIntList() const;
    const ObjectList& asObjectList() const;
    Object& asObject() const;
    Dictionary& asDictionary() const;
    const ObjectPtr& objectPtr() const;
    const DictionaryPtr& dictionaryPtr() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    void expect(ValueKind wanted) const;

    std::variant<std::monostate, std::int32_t, float, bool, std::string, ObjectPtr, IntList, ObjectList, DictionaryPtr>
        data_;
};

}  // namespace Engine::Nrbf
