/*
 * Turns a graph of values into a byte stream, breadth first: the root is numbered and queued, then
 * entries are taken off the queue until none are left, and each record written may queue the
 * objects it refers to. Strings, enumerations and key-value pairs are written in place instead.
 * Objects are told apart by address and role, so the graph must stay put and unchanged during a
 * write. All ids come from one counter, so the order of the calls that draw numbers decides the
 * ids in the file.
 */
#include "engine/io/NrbfWriter.h"

#include "engine/io/CollectionSizes.h"
#include "engine/io/Dictionary.h"
#include "engine/io/NrbfError.h"
#include "engine/io/NrbfFormat.h"
#include "engine/io/Object.h"

#include <fmt/format.h>

namespace Engine::Nrbf {

namespace {

constexpr auto byteOf(RecordType type) {
    return static_cast<std::uint8_t>(type);
}
constexpr auto byteOf(BinaryType type) {
    return static_cast<std::uint8_t>(type);
}
constexpr auto byteOf(PrimitiveType type) {
    return static_cast<std::uint8_t>(type);
}

const std::vector<std::string> kListMembers{"_items", "_size", "_version"};
const std::vector<std::string> kDictionaryMembers{"Version", "Comparer", "HashSize", "KeyValuePairs"};
// An empty dictionary has no KeyValuePairs member. Class descriptions are looked up by name and
// member list, so the two layouts each get their own.
const std::vector<std::string> kEmptyDictionaryMembers{"Version", "Comparer", "HashSize"};
const std::vector<std::string> kPairMembers{"key", "value"};
const std::vector<std::string> kEnumMembers{"value__"};

// Counts are stored as signed 32-bit numbers; a larger one is refused here rather than wrapped to
// a wrong value.
std::int32_t count32(std::size_t count) {
    if (count > static_cast<std::size_t>(INT32_MAX)) throw NrbfError("collection too large to save");
    return static_cast<std::int32_t>(count);
}

}  // namespace

NrbfWriter::NrbfWriter(WriteOptions options, const ClassCatalog& catalog)
    : options_(std::move(options)), catalog_(catalog) {}

// Clears what the last stream left behind, so one writer can write several graphs, even after a
// call that threw.
std::vector<std::uint8_t> NrbfWriter::write(const Value& root) {
    out_ = ByteWriter();
    next_ = 1;
    lastIdentity_.reset();
    ids_.clear();
    libraryId_.reset();
    metadata_.clear();
    interned_.clear();
    queue_.clear();

    Identity rootIdentity{};
    switch (root.kind()) {
    case ValueKind::Dictionary: rootIdentity = {root.dictionaryPtr().get(), Role::Dictionary}; break;
    case ValueKind::Object: rootIdentity = {root.objectPtr().get(), Role::Object}; break;
    case ValueKind::IntList:
    // A list is known by the address of the value that holds it, not by a shared pointer's target,
    // so copies of a list in two values are written as two lists.
    case ValueKind::ObjectList: rootIdentity = {&root, Role::List}; break;
    default: throw NrbfError(fmt::format("a save graph cannot have {} as its root", kindName(root.kind())));
    }
    const std::int32_t rootId = reference(rootIdentity).first;
    out_.byte(byteOf(RecordType::SerializationHeader));
    out_.int32(rootId);
    out_.int32(-1);
    out_.int32(1);
    out_.int32(0);
    queue_.push_back({rootIdentity, rootId});
    while (!queue_.empty()) {
        const Pending pending = queue_.front();
        queue_.pop_front();
        writePending(pending);
    }
    out_.byte(byteOf(RecordType::MessageEnd));
    return out_.take();
}

// The serializer's object ids: every lookup takes a number, even for an object that already
// has one (that number is then skipped), unless it is the object of the lookup just before.
std::pair<std::int32_t, bool> NrbfWriter::reference(Identity identity) {
    // A repeat of the last lookup draws no number and is not new, so callers do not queue or write
    // the object again.
    if (lastIdentity_ && *lastIdentity_ == identity) return {lastId_, false};
    // With next_ at 5, looking up an object that has id 2 uses up 5 and returns 2; the next new
    // object gets 6.
    const std::int32_t candidate = next_++;
    auto [slot, isNew] = ids_.try_emplace(identity, candidate);
    lastIdentity_ = identity;
    lastId_ = slot->second;
    return {slot->second, isNew};
}

void NrbfWriter::writeReference(Identity identity) {
    auto [id, isNew] = reference(identity);
    out_.byte(byteOf(RecordType::MemberReference));
    out_.int32(id);
    // Queued on the first lookup only, so an object met many times, or one that refers back to
    // itself, gets one record.
    if (isNew) queue_.push_back({identity, id});
}

void NrbfWriter::writeString(const std::string& text) {
    // The address of the interned copy is the identity, so equal texts share one id wherever they
    // are stored: the first is written in full, later ones as references.
    auto [id, isNew] = reference({&intern(text), Role::String});
    if (isNew) {
        out_.byte(byteOf(RecordType::BinaryObjectString));
        out_.int32(id);
        out_.string(text);
    } else {
        out_.byte(byteOf(RecordType::MemberReference));
        out_.int32(id);
    }
}

// Writes the library record on first use, straight into the output. Call it before starting a
// record that holds the library id, or the library record would land in the middle of that record.
std::int32_t NrbfWriter::library() {
    if (!libraryId_) {
        libraryId_ = next_++;
        // Ends the run of repeated lookups: the object looked up just before takes a number again
        // if it comes next.
        lastIdentity_ = Identity{nullptr, Role::Library};
        out_.byte(byteOf(RecordType::BinaryLibrary));
        out_.int32(*libraryId_);
        out_.string(options_.libraryName);
    }
    return *libraryId_;
}

// A class is described in full the first time it is written with a given list of members;
// later objects of the class with the same members point back to that description.
void NrbfWriter::writeClassHeader(std::int32_t id, const std::string& className, const std::vector<std::string>& names,
                                  const std::vector<TypeInfo>& types, bool inLibrary) {
    // The key leaves out the member types, so the types of the first record hold for later ones.
    // If the first record of a layout has id -7 and a later one -9, the later header is just
    // ClassWithId, -9, -7.
    auto [known, isNew] = metadata_.try_emplace({className, names}, id);
    if (!isNew) {
        out_.byte(byteOf(RecordType::ClassWithId));
        out_.int32(id);
        out_.int32(known->second);
        return;
    }
    out_.byte(byteOf(inLibrary ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes));
    out_.int32(id);
    out_.string(className);
    out_.int32(count32(names.size()));
    for (const std::string& name : names) out_.string(name);
    writeTypeInfo(types);
    if (inLibrary) out_.int32(library());
}

// Two passes: first the type codes of the members, then the extra details of those that have any,
// in the same order. For an Int32, a String and a Class member that is 0, 1, 4, then 8, then the
// class name and library id.
void NrbfWriter::writeTypeInfo(const std::vector<TypeInfo>& types) {
    for (const TypeInfo& type : types) out_.byte(type.binaryType);
    for (const TypeInfo& type : types) {
        switch (static_cast<BinaryType>(type.binaryType)) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: out_.byte(type.primitive); break;
        case BinaryType::SystemClass: out_.string(type.className); break;
        case BinaryType::Class:
            out_.string(type.className);
            out_.int32(library());
            break;
        default: break;
        }
    }
}

// The role says what the address points to, so a cast is right only if the entry was queued with
// the matching pair. A dictionary and its pairs, or a list and its items, share an address and get
// separate ids through their roles.
void NrbfWriter::writePending(const Pending& pending) {
    const void* address = pending.identity.address;
    switch (pending.identity.role) {
    case Role::Object: writeObject(*static_cast<const Object*>(address), pending.id); break;
    case Role::Dictionary: writeDictionary(*static_cast<const Dictionary*>(address), pending.id); break;
    case Role::KeyValuePairs: writeKeyValuePairs(*static_cast<const Dictionary*>(address), pending.id); break;
    case Role::Comparer: writeComparer(pending.id); break;
    case Role::List: writeList(*static_cast<const Value*>(address), pending.id); break;
    case Role::ListItems: {
        const Value& list = *static_cast<const Value*>(address);
        if (list.kind() == ValueKind::IntList)
            writeIntArray(&list.asIntList(), pending.id);
        else
            writeObjectArray(&list.asObjectList(), list.asObjectList().elementClass, pending.id);
        break;
    }
    case Role::EmptyIntArray: writeIntArray(nullptr, pending.id); break;
    case Role::EmptyObjectArray:
        writeObjectArray(nullptr, *static_cast<const std::string*>(address), pending.id);
        break;
    default: throw NrbfError("internal error: nothing to write for a queued entry");
    }
}

// Checks the whole object against its catalog class before a byte of it goes out; count, names and
// order must match, since the values follow the header without names.
void NrbfWriter::writeObject(const Object& object, std::int32_t id) {
    const ClassShape& shape = catalog_.get(object.className());
    if (shape.isEnum) throw NrbfError(fmt::format("'{}' is an enumeration, not a class", shape.name));
    const auto& members = object.members();
    if (members.size() != shape.members.size())
        throw NrbfError(
            fmt::format("{} has {} members, the class has {}", shape.name, members.size(), shape.members.size()));
    std::vector<std::string> names;
    std::vector<TypeInfo> types;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name != shape.members[i].name)
            throw NrbfError(fmt::format("{}: member {} is '{}', expected '{}'", shape.name, i, members[i].name,
                                        shape.members[i].name));
        checkMember(shape.name, shape.members[i], members[i].value);
        names.push_back(shape.members[i].name);
        types.push_back(declaredType(shape.members[i]));
    }
    // The first object in a stream triggers the library record here, ahead of its own header,
    // which needs the id.
    library();
    writeClassHeader(id, shape.name, names, types, true);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Value& value = members[i].value;
        switch (shape.members[i].kind) {
        case MemberKind::Int32: out_.int32(value.asInt32()); break;
        case MemberKind::Single: out_.single(value.asSingle()); break;
        case MemberKind::Boolean: out_.boolean(value.asBoolean()); break;
        case MemberKind::Enum: writeEnum(shape.members[i].typeName, value.asInt32()); break;
        default: writeReferenceSlot(value); break;
        }
    }
}

// An enumeration in a field of its own type is a nested record with a negative id.
void NrbfWriter::writeEnum(const std::string& enumName, std::int32_t value) {
    // The number comes from the shared counter: with next_ at 12 the id is -12 and the next number
    // is 13. It is not entered in ids_, so no member reference can point to it.
    const std::int32_t id = -(next_++);
    library();
    writeClassHeader(id, enumName, kEnumMembers, {{byteOf(BinaryType::Primitive), byteOf(PrimitiveType::Int32)}}, true);
    out_.int32(value);
}

void NrbfWriter::writeDictionary(const Dictionary& dictionary, std::int32_t id) {
    for (const auto& [key, value] : dictionary.entries()) {
        const ValueKind kind = value.kind();
        // Pair values are written as reference slots, which have no form for a bare number or
        // boolean.
        if (kind == ValueKind::Int32 || kind == ValueKind::Single || kind == ValueKind::Boolean)
            throw NrbfError(fmt::format("dictionary value under '{}' is a bare value ({}); store a save record instead",
                                        key, kindName(kind)));
        if (kind == ValueKind::ObjectList) checkObjectList(value.asObjectList());
    }
    // Decides on the fourth member in the types, the names and the value alike; the three must
    // agree.
    const bool empty = dictionary.empty();
    const TypeInfo int32Type{byteOf(BinaryType::Primitive), byteOf(PrimitiveType::Int32)};
    std::vector<TypeInfo> types{int32Type, {byteOf(BinaryType::SystemClass), 0, TypeNames::comparer()}, int32Type};
    if (!empty) types.push_back({byteOf(BinaryType::SystemClass), 0, TypeNames::keyValuePair() + "[]"});
    writeClassHeader(id, TypeNames::dictionary(), empty ? kEmptyDictionaryMembers : kDictionaryMembers, types, false);
    out_.int32(count32(dictionary.size()));
    // With a null address the identity is the same for each dictionary, so the stream holds one
    // comparer record that they share.
    writeReference({nullptr, Role::Comparer});
    out_.int32(dictionaryHashSize(dictionary.size()));
    if (!empty) writeReference({&dictionary, Role::KeyValuePairs});
}

void NrbfWriter::writeComparer(std::int32_t id) {
    writeClassHeader(id, TypeNames::comparer(), {}, {}, false);
}

// The pairs follow the array header inline, not as references. The length is the exact entry
// count, without the spare slots that lists have.
void NrbfWriter::writeKeyValuePairs(const Dictionary& dictionary, std::int32_t id) {
    out_.byte(byteOf(RecordType::BinaryArray));
    out_.int32(id);
    out_.byte(0);
    out_.int32(1);
    out_.int32(count32(dictionary.size()));
    out_.byte(byteOf(BinaryType::SystemClass));
    out_.string(TypeNames::keyValuePair());
    for (const auto& [key, value] : dictionary.entries()) writeKeyValuePair(key, value);
}

// A pair is a struct written inline. Its `value` member is described by the type of the first
// pair's value; later pairs reuse that description whatever their value is.
void NrbfWriter::writeKeyValuePair(const std::string& key, const Value& value) {
    const std::int32_t id = -(next_++);
    const TypeInfo valueType = runtimeType(value);
    // A library class as the value type puts the library id in the pair's header, so the library
    // record must precede it.
    if (valueType.inLibrary) library();
    // The description is shared by the pairs of all dictionaries in the stream, so the very first
    // pair sets the type. If its value is null, that type is Object.
    writeClassHeader(id, TypeNames::keyValuePair(), kPairMembers, {{byteOf(BinaryType::String)}, valueType}, false);
    writeString(key);
    writeReferenceSlot(value);
}

void NrbfWriter::writeList(const Value& list, std::int32_t id) {
    const TypeInfo int32Type{byteOf(BinaryType::Primitive), byteOf(PrimitiveType::Int32)};
    std::size_t size = 0;
    bool emptyItems = false;
    if (list.kind() == ValueKind::IntList) {
        size = list.asIntList().items.size();
        writeClassHeader(id, TypeNames::intList(), kListMembers,
                         {{byteOf(BinaryType::PrimitiveArray), byteOf(PrimitiveType::Int32)}, int32Type, int32Type},
                         false);
        emptyItems = size == 0;
        // Empty integer lists share one array, as this identity has no address; empty object lists
        // share one for each element class, through the address of the interned name.
        if (emptyItems) writeReference({nullptr, Role::EmptyIntArray});
    } else {
        const ObjectList& objects = list.asObjectList();
        size = objects.items.size();
        library();
        writeClassHeader(id, TypeNames::objectList(objects.elementClass, options_.libraryName), kListMembers,
                         {{byteOf(BinaryType::Class), 0, objects.elementClass + "[]", true}, int32Type, int32Type},
                         false);
        emptyItems = size == 0;
        if (emptyItems) writeReference({&intern(objects.elementClass), Role::EmptyObjectArray});
    }
    if (!emptyItems) writeReference({&list, Role::ListItems});
    // Size and version both get the item count: 3 items give 3 and 3.
    out_.int32(count32(size));
    out_.int32(count32(size));
}

// A null list stands for the shared empty array; the size is then 0 and the pointer is not read.
void NrbfWriter::writeIntArray(const IntList* list, std::int32_t id) {
    const std::size_t size = list ? list->items.size() : 0;
    const std::size_t capacity = listCapacity(size);
    out_.byte(byteOf(RecordType::ArraySinglePrimitive));
    out_.int32(id);
    out_.int32(count32(capacity));
    out_.byte(byteOf(PrimitiveType::Int32));
    // Slots past the size are padded with 0: if the capacity for 3 items is 4, one 0 follows them.
    for (std::size_t i = 0; i < capacity; ++i) out_.int32(i < size ? list->items[i] : 0);
}

void NrbfWriter::writeObjectArray(const ObjectList* list, const std::string& elementClass, std::int32_t id) {
    const std::size_t size = list ? list->items.size() : 0;
    const std::size_t capacity = listCapacity(size);
    // Fetched before the array record begins, as the call may write a record itself.
    const std::int32_t libraryId = library();
    out_.byte(byteOf(RecordType::BinaryArray));
    out_.int32(id);
    out_.byte(0);
    out_.int32(1);
    out_.int32(count32(capacity));
    out_.byte(byteOf(BinaryType::Class));
    out_.string(elementClass);
    out_.int32(libraryId);
    std::size_t nulls = 0;
    for (std::size_t i = 0; i < capacity; ++i) {
        const ObjectPtr* item = i < size ? &list->items[i] : nullptr;
        // Null items and unused capacity count alike. Items A, null, B with a capacity of 4 give a
        // reference to A, one null, a reference to B and one null.
        if (!item || !*item) {
            ++nulls;
            continue;
        }
        writeNullRun(nulls);
        nulls = 0;
        writeReference({item->get(), Role::Object});
    }
    // Without this the nulls after the last object would be missing and the array would fall short
    // of its stated length.
    writeNullRun(nulls);
}

// Picks the shortest form: 1 null takes one byte, 2 to 255 take two, 256 or more take five. A zero
// count writes nothing, which lets the caller flush before each object.
void NrbfWriter::writeNullRun(std::size_t count) {
    if (count == 0) return;
    if (count == 1) {
        out_.byte(byteOf(RecordType::ObjectNull));
    } else if (count < 256) {
        out_.byte(byteOf(RecordType::ObjectNullMultiple256));
        out_.byte(static_cast<std::uint8_t>(count));
    } else {
        out_.byte(byteOf(RecordType::ObjectNullMultiple));
        out_.int32(count32(count));
    }
}

// A member or pair value that is a string, null or a reference to an object written later.
void NrbfWriter::writeReferenceSlot(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Null: out_.byte(byteOf(RecordType::ObjectNull)); break;
    case ValueKind::String: writeString(value.asString()); break;
    case ValueKind::Object: writeReference({value.objectPtr().get(), Role::Object}); break;
    case ValueKind::Dictionary: writeReference({value.dictionaryPtr().get(), Role::Dictionary}); break;
    case ValueKind::IntList:
    // This must be the address of the value inside the graph: the queue reads it later, when a
    // local copy would be gone.
    case ValueKind::ObjectList: writeReference({&value, Role::List}); break;
    default: throw NrbfError(fmt::format("{} cannot be stored as an object", kindName(value.kind())));
    }
}

// Describes a pair's value by what it holds now, where declaredType goes by the catalog. A null
// has no class to name, so it becomes Object.
NrbfWriter::TypeInfo NrbfWriter::runtimeType(const Value& value) const {
    switch (value.kind()) {
    case ValueKind::Null: return {byteOf(BinaryType::Object)};
    case ValueKind::String: return {byteOf(BinaryType::String)};
    case ValueKind::Object: return {byteOf(BinaryType::Class), 0, value.asObject().className(), true};
    case ValueKind::Dictionary: return {byteOf(BinaryType::SystemClass), 0, TypeNames::dictionary()};
    case ValueKind::IntList: return {byteOf(BinaryType::SystemClass), 0, TypeNames::intList()};
    case ValueKind::ObjectList:
        return {byteOf(BinaryType::SystemClass), 0,
                TypeNames::objectList(value.asObjectList().elementClass, options_.libraryName)};
    default: throw NrbfError(fmt::format("{} cannot be stored as an object", kindName(value.kind())));
    }
}

NrbfWriter::TypeInfo NrbfWriter::declaredType(const MemberShape& member) const {
    switch (member.kind) {
    case MemberKind::Int32: return {byteOf(BinaryType::Primitive), byteOf(PrimitiveType::Int32)};
    case MemberKind::Single: return {byteOf(BinaryType::Primitive), byteOf(PrimitiveType::Single)};
    case MemberKind::Boolean: return {byteOf(BinaryType::Primitive), byteOf(PrimitiveType::Boolean)};
    case MemberKind::String: return {byteOf(BinaryType::String)};
    case MemberKind::Enum:
    case MemberKind::Object: return {byteOf(BinaryType::Class), 0, member.typeName, true};
    case MemberKind::IntList: return {byteOf(BinaryType::SystemClass), 0, TypeNames::intList()};
    case MemberKind::ObjectList:
        return {byteOf(BinaryType::SystemClass), 0, TypeNames::objectList(member.typeName, options_.libraryName)};
    }
    throw NrbfError("internal error: unknown member kind");
}

void NrbfWriter::checkMember(const std::string& className, const MemberShape& member, const Value& value) const {
    ValueKind wanted = ValueKind::Null;
    switch (member.kind) {
    case MemberKind::Int32:
    // An enumeration is checked only as an Int32, not against its named values.
    case MemberKind::Enum: wanted = ValueKind::Int32; break;
    case MemberKind::Single: wanted = ValueKind::Single; break;
    case MemberKind::Boolean: wanted = ValueKind::Boolean; break;
    case MemberKind::String: wanted = ValueKind::String; break;
    case MemberKind::Object: wanted = ValueKind::Object; break;
    case MemberKind::IntList: wanted = ValueKind::IntList; break;
    case MemberKind::ObjectList: wanted = ValueKind::ObjectList; break;
    }
    // These kinds are written as reference slots, where null has a record of its own; numbers,
    // booleans and enumerations go inline and cannot be null.
    const bool nullable = wanted == ValueKind::String || wanted == ValueKind::Object || wanted == ValueKind::IntList ||
                          wanted == ValueKind::ObjectList;
    if (value.isNull() && nullable) return;
    if (value.kind() != wanted)
        throw NrbfError(fmt::format("{}.{} must be {}, found {}", className, member.name, kindName(wanted),
                                    kindName(value.kind())));
    if (wanted == ValueKind::Object && value.asObject().className() != member.typeName)
        throw NrbfError(fmt::format("{}.{} must hold a {}, found a {}", className, member.name, member.typeName,
                                    value.asObject().className()));
    if (wanted == ValueKind::ObjectList) {
        if (value.asObjectList().elementClass != member.typeName)
            throw NrbfError(fmt::format("{}.{} must be a list of {}, found a list of {}", className, member.name,
                                        member.typeName, value.asObjectList().elementClass));
        checkObjectList(value.asObjectList());
    }
}

void NrbfWriter::checkObjectList(const ObjectList& list) const {
    if (!catalog_.isClass(list.elementClass))
        throw NrbfError(fmt::format("'{}' is not a save class and cannot be a list element", list.elementClass));
    for (const ObjectPtr& item : list.items)
        if (item && item->className() != list.elementClass)
            throw NrbfError(fmt::format("a list of {} holds a {}", list.elementClass, item->className()));
}

// Returns the stored copy, whose address serves as the identity of strings and empty object
// arrays. The container must therefore keep its elements in place as it grows.
const std::string& NrbfWriter::intern(const std::string& text) {
    return *interned_.insert(text).first;
}

}  // namespace Engine::Nrbf
