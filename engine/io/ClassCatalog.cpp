/*
 * Keeps the shapes of the known save classes by name and creates default objects from them.
 * Classes and enumerations share one map and differ by a flag, so a name is one or the other, and
 * registering it again replaces the earlier shape.
 */
#include "engine/io/ClassCatalog.h"

#include "engine/io/NrbfError.h"
#include "engine/io/Object.h"

#include <fmt/format.h>

namespace Engine::Nrbf {

namespace {

Value defaultValue(MemberKind kind) {
    switch (kind) {
    case MemberKind::Int32:
    case MemberKind::Enum: return std::int32_t{0};
    case MemberKind::Single: return 0.0f;
    case MemberKind::Boolean: return false;
    default: return nullptr;
    }
}

}  // namespace

ClassCatalog& ClassCatalog::addClass(std::string name, std::vector<MemberShape> members) {
    // The name is copied here because the next line still needs it as the map key.
    ClassShape shape{name, false, std::move(members)};
    classes_.insert_or_assign(std::move(name), std::move(shape));
    return *this;
}

ClassCatalog& ClassCatalog::addEnum(std::string name) {
    ClassShape shape{name, true, {{"value__", MemberKind::Int32, ""}}};
    classes_.insert_or_assign(std::move(name), std::move(shape));
    return *this;
}

// The pointer stays valid while more classes are added, since map nodes do not move; registering
// the same name again changes the shape it points to.
const ClassShape* ClassCatalog::find(std::string_view name) const {
    auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : &found->second;
}

const ClassShape& ClassCatalog::get(std::string_view name) const {
    if (const ClassShape* shape = find(name)) return *shape;
    throw NrbfError(fmt::format("'{}' is not a save class", name));
}

bool ClassCatalog::isClass(std::string_view name) const {
    const ClassShape* shape = find(name);
    return shape && !shape->isEnum;
}

bool ClassCatalog::isEnum(std::string_view name) const {
    const ClassShape* shape = find(name);
    return shape && shape->isEnum;
}

// Members keep the order of the shape. Object members start as null, so nested objects are not
// created here.
ObjectPtr ClassCatalog::instantiate(std::string_view className) const {
    const ClassShape& shape = get(className);
    if (shape.isEnum) throw NrbfError(fmt::format("'{}' is an enumeration, not a class", className));
    std::vector<Member> members;
    for (const MemberShape& member : shape.members) members.push_back({member.name, defaultValue(member.kind)});
    return std::make_shared<Object>(shape.name, std::move(members));
}

}  // namespace Engine::Nrbf
