#pragma once

#include "engine/io/Value.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Nrbf {

// What a member of a save class holds. typeName names the enumeration (Enum), the class
// (Object) or the element class (ObjectList).
enum class MemberKind { Int32, Single, Boolean, String, Enum, Object, IntList, ObjectList };

struct MemberShape {
    std::string name;
    MemberKind kind;
    std::string typeName;
    // A field added in a later version ([OptionalField] in C#): files written before it lack
    // it, and it reads as null there. It is always written, as the standard serializer does.
    bool optional = false;
};

// A class as the standard serializer lays it out: its full name and its serialized fields in
// order. An enumeration is a class with the single member `value__`.
struct ClassShape {
    std::string name;
    bool isEnum = false;
    std::vector<MemberShape> members;
};

// The classes a save graph may hold. The writer lays objects out by these shapes and the
// reader builds nothing else.
class ClassCatalog {
public:
    ClassCatalog& addClass(std::string name, std::vector<MemberShape> members);
    ClassCatalog& addEnum(std::string name);

    const ClassShape* find(std::string_view name) const;
    // Throws NrbfError for a name the catalog does not know.
    const ClassShape& get(std::string_view name) const;
    bool isClass(std::string_view name) const;
    bool isEnum(std::string_view name) const;

    // A new object with every member at the default of its kind: 0, 0.0f, false, the first
    // enumerator, and null for strings, objects and lists.
    ObjectPtr instantiate(std::string_view className) const;

private:
    std::map<std::string, ClassShape, std::less<>> classes_;
};

}  // namespace Engine::Nrbf
