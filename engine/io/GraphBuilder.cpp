/*
 * Turns the raw objects of a parsed save stream into typed values, refusing what the catalog does
 * not describe. build classifies the class layouts, then starts at the root id and recurses:
 * buildObjectValue picks the builder for an object's kind, and that builder sends nested values
 * back through buildSlot. Visit guards the current path against cycles and excess depth, while
 * count limits the total. There is no table of finished objects, so one that is referenced twice
 * is built and counted twice.
 */
#include "engine/io/GraphBuilder.h"

#include "engine/io/Dictionary.h"
#include "engine/io/NrbfError.h"
#include "engine/io/Object.h"
#include "engine/io/TypeNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace Engine::Nrbf {

namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kListSuffix = "]]";

const std::vector<std::string> kDictionaryMembers{"Version", "Comparer", "HashSize"};
const std::vector<std::string> kDictionaryPairs{"KeyValuePairs"};
const std::vector<std::string> kListMembers{"_items", "_size", "_version"};
const std::vector<std::string> kPairMembers{"key", "value"};
const std::vector<std::string> kEnumMembers{"value__"};

}  // namespace

// Marks an object as being built, so that a reference back to it is seen as a cycle.
class GraphBuilder::Visit {
public:
    // Both checks come before the insert. When the constructor throws, the destructor does not
    // run, so on a cycle the id stays on the path for the outer Visit that put it there. With a
    // maxDepth of 2, a third nested object finds two ids on the path and fails.
    Visit(GraphBuilder& builder, std::int32_t id, const RawObject& object) : builder_(builder), id_(id) {
        if (builder.onPath_.count(id))
            builder.fail(object, fmt::format("object {} refers back to itself (a cycle of references)", id));
        if (static_cast<int>(builder.onPath_.size()) >= builder.limits_.maxDepth)
            builder.fail(object, fmt::format("objects are nested deeper than {}", builder.limits_.maxDepth));
        builder.onPath_.insert(id);
    }
    ~Visit() { builder_.onPath_.erase(id_); }
    // A copy would erase the id a second time, while the object might still be under construction.
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

private:
    GraphBuilder& builder_;
    std::int32_t id_;
};

// The expected names are stripped of their assembly parts, so a layout's name has to be in that
// same form for classify to match it.
GraphBuilder::GraphBuilder(const ParsedStream& stream, const ClassCatalog& catalog, const ReadLimits& limits)
    : stream_(stream),
      catalog_(catalog),
      limits_(limits),
      dictionaryName_(TypeNames::withoutAssemblies(TypeNames::dictionary())),
      comparerName_(TypeNames::withoutAssemblies(TypeNames::comparer())),
      pairName_(TypeNames::withoutAssemblies(TypeNames::keyValuePair())),
      intListName_(TypeNames::withoutAssemblies(TypeNames::intList())) {}

Value GraphBuilder::build() {
    // The results are dropped: the call is there to throw on a foreign class even if no object
    // reachable from the root uses it.
    for (const ClassLayout& layout : stream_.layouts) classify(layout);
    return buildObjectValue(stream_.rootId, "the root");
}

void GraphBuilder::fail(const RawObject& object, const std::string& message) const {
    throw NrbfError(fmt::format("save file damaged at byte {}: {}", object.offset, message));
}

// Exactly maxValues values still pass. Because shared objects are built anew for each reference,
// this also bounds small files that fan out: if each object refers twice to the next one, the
// tenth step down already means 1024 builds.
void GraphBuilder::count(std::size_t values) {
    built_ += values;
    if (built_ > limits_.maxValues)
        throw NrbfError(fmt::format("save file damaged: the graph holds more than {} values", limits_.maxValues));
}

const RawObject& GraphBuilder::resolve(std::int32_t id, const std::string& context) const {
    auto found = stream_.objects.find(id);
    if (found == stream_.objects.end())
        throw NrbfError(fmt::format("save file damaged: {} refers to object {}, which is never defined", context, id));
    return found->second;
}

// Strings and arrays are refused first, since the layout is only meaningful for a class.
GraphBuilder::Classified GraphBuilder::classify(const RawObject& object) const {
    if (object.kind != RawObject::Kind::Class) fail(object, "expected an object, found an array or a string");
    return classify(*object.layout);
}

// Tries the fixed names first, then the generic list pattern, then the catalog. typeName is filled
// for object lists (the element class), enumerations and save classes.
GraphBuilder::Classified GraphBuilder::classify(const ClassLayout& layout) const {
    const std::string& name = layout.name;
    if (name == dictionaryName_) return {Kind::Dictionary, {}};
    if (name == comparerName_) return {Kind::Comparer, {}};
    if (name == pairName_) return {Kind::Pair, {}};
    if (name == intListName_) return {Kind::IntList, {}};
    // Asking for a longer name than prefix and suffix together keeps the two from overlapping and
    // the element from being empty. An element of Game.Unit is what remains between the double
    // brackets.
    if (name.size() > kListPrefix.size() + kListSuffix.size() && name.starts_with(kListPrefix) &&
        name.ends_with(kListSuffix)) {
        std::string element = name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - kListSuffix.size());
        // A list of an enumeration or of an unknown class falls through to the catalog lookup,
        // which uses the full list name.
        if (catalog_.isClass(element)) return {Kind::ObjectList, std::move(element)};
    }
    if (const ClassShape* shape = catalog_.find(name)) return {shape->isEnum ? Kind::Enum : Kind::SaveClass, name};
    throw NrbfError(fmt::format("save file holds the class '{}', which is not part of a save", name));
}

// Checks that the layout holds every required member, perhaps some optional ones, and nothing
// else. The order of the members is free, because they are looked up by name.
void GraphBuilder::expectMembers(const RawObject& object, const std::vector<std::string>& required,
                                 const std::vector<std::string>& optional) const {
    const auto& names = object.layout->memberNames;
    std::size_t present = 0;
    for (const std::string& name : required) {
        if (!optionalMember(object, name.c_str()))
            fail(object, fmt::format("{} lacks the member '{}'", object.layout->name, name));
        ++present;
    }
    for (const std::string& name : optional)
        if (optionalMember(object, name.c_str())) ++present;
    // Each known name was counted once, so a surplus means an unknown name or a repeated one. For
    // key, value, value the count is 2 against 3 names; the loop finds no stranger, which leaves
    // the repetition.
    if (names.size() != present) {
        for (const std::string& name : names) {
            const bool known = std::find(required.begin(), required.end(), name) != required.end() ||
                               std::find(optional.begin(), optional.end(), name) != optional.end();
            if (!known) fail(object, fmt::format("{} has the unknown member '{}'", object.layout->name, name));
        }
        fail(object, fmt::format("{} lists a member twice", object.layout->name));
    }
}

// Null means that the layout has no such member; a member that is present but null gives a pointer
// to an empty value. Names and values are parallel lists, so the index of one serves the other.
const RawValue* GraphBuilder::optionalMember(const RawObject& object, const char* name) const {
    const auto& names = object.layout->memberNames;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return &object.values[i];
    return nullptr;
}

const RawValue& GraphBuilder::member(const RawObject& object, const char* name) const {
    if (const RawValue* value = optionalMember(object, name)) return *value;
    fail(object, fmt::format("{} lacks the member '{}'", object.layout->name, name));
}

std::int32_t GraphBuilder::int32Member(const RawObject& object, const char* name) const {
    const RawValue& value = member(object, name);
    if (!std::holds_alternative<std::int32_t>(value))
        fail(object, fmt::format("{}.{} is not an int32", object.layout->name, name));
    return std::get<std::int32_t>(value);
}

// Builds what a reference slot holds. A null counts as a value too, so long runs of nulls also use
// up the limit.
Value GraphBuilder::buildSlot(const RawValue& raw, const std::string& context) {
    if (std::holds_alternative<std::monostate>(raw)) {
        count(1);
        return {};
    }
    if (!std::holds_alternative<RawRef>(raw))
        throw NrbfError(fmt::format("save file damaged: {} is a bare primitive, not an object", context));
    return buildObjectValue(std::get<RawRef>(raw).id, context);
}

Value GraphBuilder::buildObjectValue(std::int32_t id, const std::string& context) {
    const RawObject& object = resolve(id, context);
    // A string refers to nothing else, so it is returned without entering the path and does not
    // add to the depth.
    if (object.kind == RawObject::Kind::String) {
        count(1);
        return object.text;
    }
    if (object.kind != RawObject::Kind::Class) fail(object, fmt::format("{} is a bare array", context));
    const Classified type = classify(object);
    // Lives until the return, and so covers the whole recursion below this object.
    Visit visit(*this, id, object);
    switch (type.kind) {
    case Kind::Dictionary: return buildDictionary(object);
    case Kind::IntList:
    case Kind::ObjectList: return buildList(object, type);
    case Kind::SaveClass: return buildObject(object, catalog_.get(type.typeName));
    // Comparers, pairs and enumerations have a meaning only inside their owner, where
    // buildDictionary and buildEnum read them directly.
    default: fail(object, fmt::format("{} is a {}, which cannot stand there", context, object.layout->name));
    }
}

// The entries come from the array of key-value pairs; HashSize is checked for consistency and
// otherwise not kept. Version has to be present, but its value is not looked at.
DictionaryPtr GraphBuilder::buildDictionary(const RawObject& object) {
    expectMembers(object, kDictionaryMembers, kDictionaryPairs);
    const std::int32_t hashSize = int32Member(object, "HashSize");
    if (hashSize < 0) fail(object, fmt::format("a dictionary has the negative HashSize {}", hashSize));
    const RawValue& comparer = member(object, "Comparer");
    // The comparer may be null or a reference to the string comparer. It is verified and then left
    // out of the result.
    if (const auto* ref = std::get_if<RawRef>(&comparer)) {
        const RawObject& target = resolve(ref->id, "a dictionary's comparer");
        if (classify(target).kind != Kind::Comparer) fail(target, "a dictionary's comparer is not a string comparer");
    } else if (!std::holds_alternative<std::monostate>(comparer)) {
        fail(object, "a dictionary's comparer is a bare primitive");
    }

    auto dictionary = std::make_shared<Dictionary>();
    count(1);
    const RawValue* pairs = optionalMember(object, "KeyValuePairs");
    // Missing and null pairs both mean an empty dictionary, which is accepted only with a HashSize
    // of 0.
    if (!pairs || std::holds_alternative<std::monostate>(*pairs)) {
        if (hashSize != 0) fail(object, fmt::format("a dictionary with HashSize {} has no pairs", hashSize));
        return dictionary;
    }
    const auto* pairsRef = std::get_if<RawRef>(pairs);
    if (!pairsRef) fail(object, "a dictionary's pairs are a bare primitive");
    const RawObject& array = resolve(pairsRef->id, "a dictionary");
    if (array.kind != RawObject::Kind::ObjectArray) fail(array, "a dictionary's pairs are not an array of pairs");
    // The array takes a place on the path as well, so a dictionary uses two levels of depth before
    // its values are reached.
    Visit visitArray(*this, pairsRef->id, array);
    // An empty array is fine with either kind of HashSize; only pairs without buckets contradict
    // each other.
    if (hashSize == 0 && !array.values.empty())
        fail(object, fmt::format("a dictionary with HashSize 0 holds {} pairs", array.values.size()));

    for (const RawValue& element : array.values) {
        const auto* pairRef = std::get_if<RawRef>(&element);
        if (!pairRef) fail(array, "a dictionary pair is null");
        const RawObject& pair = resolve(pairRef->id, "a dictionary");
        if (classify(pair).kind != Kind::Pair) fail(pair, fmt::format("a dictionary holds a {}", pair.layout->name));
        expectMembers(pair, kPairMembers);
        const auto* keyRef = std::get_if<RawRef>(&member(pair, "key"));
        if (!keyRef) fail(pair, "a dictionary key is null");
        const RawObject& key = resolve(keyRef->id, "a dictionary key");
        if (key.kind != RawObject::Kind::String) fail(key, "a dictionary key is not a string");
        // Tested before set, which would quietly replace the earlier value.
        if (dictionary->find(key.text)) fail(pair, fmt::format("the dictionary key '{}' appears twice", key.text));
        // This is where the recursion continues: the value may be a string, an object, a list or
        // another dictionary, but not a bare primitive.
        dictionary->set(key.text, buildSlot(member(pair, "value"), fmt::format("the value of key '{}'", key.text)));
    }
    return dictionary;
}

Value GraphBuilder::buildList(const RawObject& object, const Classified& type) {
    expectMembers(object, kListMembers);
    const std::int32_t size = int32Member(object, "_size");
    // Called for its check alone: the member must be an int32, and its value is not used.
    int32Member(object, "_version");
    if (size < 0) fail(object, fmt::format("a list has the negative size {}", size));
    const auto* itemsRef = std::get_if<RawRef>(&member(object, "_items"));
    if (!itemsRef) fail(object, "a list has no item array");
    const RawObject& items = resolve(itemsRef->id, "a list");
    // The cast is sound only after the test for a negative size above.
    const auto length = static_cast<std::size_t>(size);

    if (type.kind == Kind::IntList) {
        if (items.kind != RawObject::Kind::IntArray) fail(items, "a list of int does not hold an int array");
        if (length > items.ints.size())
            fail(object, fmt::format("a list of size {} holds an array of {} items", size, items.ints.size()));
        // One for the list itself and one for each element, counted before the copy is made.
        count(length + 1);
        // The array may be longer than the list because it includes spare capacity: with a size of
        // 3 and an array of 4, the last item is ignored.
        return IntList{{items.ints.begin(), items.ints.begin() + size}};
    }

    if (items.kind != RawObject::Kind::ObjectArray) fail(items, "a list of objects does not hold an object array");
    if (length > items.values.size())
        fail(object, fmt::format("a list of size {} holds an array of {} items", size, items.values.size()));
    Visit visitItems(*this, itemsRef->id, items);
    count(1);
    // The element class is kept with the list, so buildMember can check the type of an empty list
    // too.
    ObjectList list{type.typeName, {}};
    const std::string context = fmt::format("a list of {}", type.typeName);
    // Stops at the list's size, so whatever lies in the spare slots is neither built nor checked.
    for (std::size_t i = 0; i < length; ++i) {
        Value item = buildSlot(items.values[i], context);
        if (item.isNull()) {
            // Null elements are kept, which preserves the positions of the others.
            list.items.push_back(nullptr);
        } else if (item.kind() == ValueKind::Object && item.asObject().className() == type.typeName) {
            list.items.push_back(item.objectPtr());
        } else {
            fail(items, fmt::format("{} holds something else", context));
        }
    }
    return list;
}

// The result follows the member order of the catalog's shape, whatever order the file used.
ObjectPtr GraphBuilder::buildObject(const RawObject& object, const ClassShape& shape) {
    std::vector<std::string> names;
    std::vector<std::string> optional;
    // Splits the shape's members so that expectMembers tolerates the absence of the optional ones
    // only.
    for (const MemberShape& member : shape.members) (member.optional ? optional : names).push_back(member.name);
    expectMembers(object, names, optional);
    count(1);
    std::vector<Member> members;
    for (const MemberShape& member : shape.members) {
        // A file from before an optional member existed reads it as null.
        const bool absent = member.optional && !optionalMember(object, member.name.c_str());
        members.push_back({member.name, absent ? Value(nullptr) : buildMember(object, shape, member)});
    }
    return std::make_shared<Object>(shape.name, std::move(members));
}

Value GraphBuilder::buildMember(const RawObject& owner, const ClassShape& shape, const MemberShape& member) {
    // The parameter hides the method of the same name, hence the explicit this.
    const RawValue& raw = this->member(owner, member.name.c_str());
    const std::string context = fmt::format("{}.{}", shape.name, member.name);
    // Does not return, because fail throws; that is why the std::get calls after it can rely on
    // the type.
    auto wrongType = [&](const std::string& wanted) { fail(owner, fmt::format("{} should be {}", context, wanted)); };
    switch (member.kind) {
    case MemberKind::Int32:
        if (!std::holds_alternative<std::int32_t>(raw)) wrongType("an int32");
        count(1);
        return std::get<std::int32_t>(raw);
    case MemberKind::Single:
        if (!std::holds_alternative<float>(raw)) wrongType("a float");
        count(1);
        return std::get<float>(raw);
    case MemberKind::Boolean:
        if (!std::holds_alternative<bool>(raw)) wrongType("a bool");
        count(1);
        return std::get<bool>(raw);
    case MemberKind::Enum:
        // An enumeration is stored as an object of its own, so the slot has to be a reference, and
        // null is refused here.
        if (!std::holds_alternative<RawRef>(raw)) wrongType("a " + member.typeName);
        return buildEnum(std::get<RawRef>(raw).id, member.typeName, context);
    default: break;
    }

    // The remaining kinds are references. The value is built first and compared with the declared
    // type afterwards, since its class is known only then.
    Value value = buildSlot(raw, context);
    // Null is valid for a string, an object or a list, whether or not the member is optional.
    if (value.isNull()) return value;
    bool fits = false;
    switch (member.kind) {
    case MemberKind::String: fits = value.kind() == ValueKind::String; break;
    case MemberKind::Object:
        fits = value.kind() == ValueKind::Object && value.asObject().className() == member.typeName;
        break;
    case MemberKind::IntList: fits = value.kind() == ValueKind::IntList; break;
    case MemberKind::ObjectList:
        fits = value.kind() == ValueKind::ObjectList && value.asObjectList().elementClass == member.typeName;
        break;
    default: break;
    }
    if (!fits) wrongType(member.kind == MemberKind::String ? "a string" : "a " + member.typeName);
    return value;
}

// Reads the number out of the enumeration's object. No Visit is needed, as its single member must
// be an int32 and leads no further. The number is not compared with a set of known enumerators.
std::int32_t GraphBuilder::buildEnum(std::int32_t id, const std::string& enumName, const std::string& context) {
    const RawObject& object = resolve(id, context);
    const Classified type = classify(object);
    if (type.kind != Kind::Enum || type.typeName != enumName)
        fail(object, fmt::format("{} should be a {}, found a {}", context, enumName, object.layout->name));
    expectMembers(object, kEnumMembers);
    count(1);
    return int32Member(object, "value__");
}

}  // namespace Engine::Nrbf
