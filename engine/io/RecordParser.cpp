/*
 * Walks the bytes once from front to back: the header first, then top-level records until the end
 * marker. Objects nested in member or array slots are read by recursion, stored in stream_.objects
 * under their own id, and leave only a RawRef in the slot that held them. Class layouts and
 * library ids collect as they are met, because later records name them by id and must come after
 * them. Checks that fail go through in_.fail, which must not return, since the code after it
 * relies on the condition.
 */
#include "engine/io/RecordParser.h"

#include "engine/io/TypeNames.h"

#include <fmt/format.h>

namespace Engine::Nrbf {

namespace {

constexpr std::uint8_t code(RecordType type) {
    return static_cast<std::uint8_t>(type);
}

// Names record types for the error message, including known ones that are rejected. Other values
// are shown in hex, so 14 becomes "record 0x0e".
std::string recordName(std::uint8_t type) {
    switch (type) {
    case 0x02: return "record 0x02 (ClassWithMembers)";
    case 0x03: return "record 0x03 (SystemClassWithMembers)";
    case 0x08: return "record 0x08 (MemberPrimitiveTyped)";
    case 0x10: return "record 0x10 (ArraySingleObject)";
    case 0x11: return "record 0x11 (ArraySingleString)";
    case 0x15: return "record 0x15 (MethodCall)";
    case 0x16: return "record 0x16 (MethodReturn)";
    default: return fmt::format("record 0x{:02x}", type);
    }
}

}  // namespace

RecordParser::RecordParser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
    : in_(bytes), limits_(limits) {}

ParsedStream RecordParser::parse() {
    if (in_.remaining() > limits_.maxBytes)
        in_.fail(
            fmt::format("the file is {} bytes, more than a save file may be ({})", in_.remaining(), limits_.maxBytes));
    parseHeader();
    for (;;) {
        const std::uint8_t type = in_.byte();
        if (type == code(RecordType::MessageEnd)) break;
        if (type == code(RecordType::BinaryLibrary))
            parseLibrary();
        else
            parseObjectRecord(type, 0);
    }
    if (!in_.atEnd()) in_.fail(fmt::format("{} bytes follow the end of the message", in_.remaining()));
    // This check has to wait for the end of the stream, because the root may be defined by any
    // record in it.
    if (!stream_.objects.count(stream_.rootId))
        in_.fail(fmt::format("the root object {} is never defined", stream_.rootId));
    // Objects point into stream_.layouts, and moving a deque keeps its elements where they are, so
    // those pointers stay valid in the result. A copy would still point at the layouts of the
    // source. The move empties the parser, so one instance parses one file.
    return std::move(stream_);
}

void RecordParser::parseHeader() {
    if (in_.atEnd()) in_.fail("the file is empty");
    if (in_.byte() != code(RecordType::SerializationHeader))
        in_.fail("this is not a save file (it does not start with a serialization header)");
    stream_.rootId = in_.int32();
    in_.int32();  // header id: unused by this format
    const std::int32_t major = in_.int32();
    const std::int32_t minor = in_.int32();
    if (major != 1 || minor != 0) in_.fail(fmt::format("unsupported format version {}.{}", major, minor));
    if (stream_.rootId == 0) in_.fail("the header names no root object");
}

// The library name is read only to get past it. Later records refer to the library by id, so the
// id is all that is kept.
void RecordParser::parseLibrary() {
    const std::int32_t id = in_.int32();
    in_.string();
    if (!libraries_.insert(id).second) in_.fail(fmt::format("library id {} is defined twice", id));
}

void RecordParser::checkLibrary(std::int32_t id) {
    if (!libraries_.count(id)) in_.fail(fmt::format("library id {} is used before it is defined", id));
}

std::int32_t RecordParser::parseObjectRecord(std::uint8_t recordType, int depth) {
    // Top-level records have depth 0 and each slot adds one, so with a limit of 64 the record at
    // depth 65 fails. This bounds the recursion and with it the use of the call stack.
    if (depth > limits_.maxDepth) in_.fail(fmt::format("records are nested deeper than {}", limits_.maxDepth));
    switch (static_cast<RecordType>(recordType)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: return parseClass(recordType, depth);
    case RecordType::BinaryObjectString: return parseString();
    case RecordType::ArraySinglePrimitive: return parseIntArray();
    case RecordType::BinaryArray: return parseBinaryArray(depth);
    case RecordType::SerializationHeader: in_.fail("a second serialization header");
    case RecordType::MemberReference:
    case RecordType::ObjectNull: in_.fail("a reference or null outside of an object");
    case RecordType::ObjectNullMultiple:
    case RecordType::ObjectNullMultiple256: in_.fail("a run of nulls outside of an array");
    default: in_.fail(fmt::format("{} is not part of a save file", recordName(recordType)));
    }
}

std::int32_t RecordParser::objectId() {
    const std::int32_t id = in_.int32();
    if (id == 0) in_.fail("an object has the id 0");
    return id;
}

void RecordParser::define(std::int32_t id, RawObject object) {
    if (!stream_.objects.emplace(id, std::move(object)).second)
        in_.fail(fmt::format("object id {} is defined twice", id));
}

// A count read from the file, checked to be non-negative, within `limit` and, when each
// element takes bytes of its own, within the data that is left.
std::int32_t RecordParser::count(const char* what, std::size_t bytesEach, std::size_t limit) {
    const std::int32_t value = in_.int32();
    if (value < 0) in_.fail(fmt::format("{} is negative ({})", what, value));
    const auto size = static_cast<std::size_t>(value);
    if (size > limit) in_.fail(fmt::format("{} {} is more than a save file may hold ({})", what, value, limit));
    // Dividing the remaining bytes avoids an overflow that multiplying the count could cause. With
    // 11 bytes left and 2 bytes each, a count of 5 passes and 6 fails. A bytesEach of 0 skips the
    // check and also guards the division.
    if (bytesEach && size > in_.remaining() / bytesEach)
        in_.fail(fmt::format("{} {} runs past the end of the data", what, value));
    return value;
}

std::int32_t RecordParser::parseClass(std::uint8_t recordType, int depth) {
    // The caller has already consumed the type byte, so stepping back by one gives the offset
    // where the record starts.
    const std::size_t offset = in_.offset() - 1;
    const std::int32_t id = objectId();
    const ClassLayout* layout = nullptr;
    if (recordType == code(RecordType::ClassWithId)) {
        // The metadata id is the object id of an earlier instance that carried the full class
        // description. This record has no names or types of its own, so its values can't be read
        // without that layout.
        const std::int32_t metadataId = in_.int32();
        auto known = layoutsById_.find(metadataId);
        if (known == layoutsById_.end())
            in_.fail(fmt::format("object {} refers to class description {}, which is not defined before it", id,
                                 metadataId));
        layout = known->second;
    } else {
        layout = &parseLayout(recordType, id);
    }
    RawObject object{RawObject::Kind::Class, offset, layout, {}, {}, {}};
    object.values.reserve(layout->memberTypes.size());
    // The values carry no type tags, so the layout alone decides how many bytes each one takes.
    // The object is defined only after its values, so nested objects enter the table first and a
    // member may refer back to the enclosing id before it exists there.
    for (const MemberType& type : layout->memberTypes) object.values.push_back(parseMemberValue(type, depth));
    define(id, std::move(object));
    return id;
}

const ClassLayout& RecordParser::parseLayout(std::uint8_t recordType, std::int32_t id) {
    ClassLayout layout;
    layout.name = TypeNames::withoutAssemblies(in_.string());
    // A member takes at least two bytes, one for the length of its name and one for its type,
    // which bounds the count before the loops start.
    const std::int32_t members = count("member count", 2, limits_.maxMembersPerClass);
    for (std::int32_t i = 0; i < members; ++i) layout.memberNames.push_back(in_.string());
    std::vector<BinaryType> types;
    // The types are stored as a block: first one type byte for each member, then the extra details
    // of those members that have them. Reading type and details together in one loop would lose
    // the position in the stream.
    for (std::int32_t i = 0; i < members; ++i) types.push_back(binaryType(in_.byte()));
    for (BinaryType type : types) layout.memberTypes.push_back(parseTypeInfo(type));
    // Only this record type ends with a library id. System classes have none, so reading one for
    // them would swallow the first member value.
    if (recordType == code(RecordType::ClassWithMembersAndTypes)) checkLibrary(in_.int32());
    // The object itself is defined only after its members, so define can't yet catch a nested
    // class record that reuses the id of its enclosing object. Without this check the line below
    // would replace the layout under that id.
    if (layoutsById_.count(id)) in_.fail(fmt::format("object id {} is defined twice", id));
    // Appending to a deque leaves references to its elements valid, which the pointers in
    // layoutsById_ and in the objects depend on. The layout is registered before the member values
    // are read, so a nested object of the same class can already use it.
    stream_.layouts.push_back(std::move(layout));
    layoutsById_[id] = &stream_.layouts.back();
    return stream_.layouts.back();
}

BinaryType RecordParser::binaryType(std::uint8_t value) {
    if (value > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        in_.fail(fmt::format("unknown member type {}", value));
    return static_cast<BinaryType>(value);
}

MemberType RecordParser::parseTypeInfo(BinaryType type) {
    MemberType info{type, 0, {}};
    switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
        info.primitive = in_.byte();
        // parseMemberValue handles just these three primitives. A further one must be added in
        // both places, or its values would be read as Single.
        const auto primitive = static_cast<PrimitiveType>(info.primitive);
        if (primitive != PrimitiveType::Boolean && primitive != PrimitiveType::Int32 &&
            primitive != PrimitiveType::Single)
            in_.fail(fmt::format("primitive type {} is not part of a save file", info.primitive));
        break;
    }
    case BinaryType::SystemClass: info.className = TypeNames::withoutAssemblies(in_.string()); break;
    case BinaryType::Class:
        info.className = TypeNames::withoutAssemblies(in_.string());
        checkLibrary(in_.int32());
        break;
    default: break;
    }
    return info;
}

RawValue RecordParser::parseMemberValue(const MemberType& type, int depth) {
    // Anything but a plain primitive, strings and primitive arrays included, sits in the slot as a
    // record with its own type byte.
    if (type.type != BinaryType::Primitive) return parseSlotRecord(depth);
    switch (static_cast<PrimitiveType>(type.primitive)) {
    case PrimitiveType::Boolean: return in_.boolean();
    case PrimitiveType::Int32: return in_.int32();
    default: return in_.single();
    }
}

// The record in a member slot: a nested object, a reference or null, after any libraries.
RawValue RecordParser::parseSlotRecord(int depth) {
    std::uint8_t type = in_.byte();
    while (type == code(RecordType::BinaryLibrary)) {
        parseLibrary();
        type = in_.byte();
    }
    if (type == code(RecordType::ObjectNull)) return std::monostate{};
    if (type == code(RecordType::MemberReference)) {
        const std::int32_t id = in_.int32();
        if (id == 0) in_.fail("a reference to the id 0");
        // The id is not looked up here, because its object may come later in the stream.
        return RawRef{id};
    }
    return RawRef{parseObjectRecord(type, depth + 1)};
}

std::int32_t RecordParser::parseString() {
    const std::size_t offset = in_.offset() - 1;
    const std::int32_t id = objectId();
    RawObject object{RawObject::Kind::String, offset, nullptr, {}, in_.string(), {}};
    define(id, std::move(object));
    return id;
}

std::int32_t RecordParser::parseIntArray() {
    const std::size_t offset = in_.offset() - 1;
    const std::int32_t id = objectId();
    const std::int32_t length = in_.int32();
    const std::uint8_t primitive = in_.byte();
    if (primitive != static_cast<std::uint8_t>(PrimitiveType::Int32))
        in_.fail(fmt::format("an array of primitive type {} is not part of a save file", primitive));
    if (length < 0) in_.fail(fmt::format("array length is negative ({})", length));
    // Each element takes four bytes, so the data left bounds the length before memory is reserved:
    // 40 bytes allow at most 10 elements.
    if (static_cast<std::size_t>(length) > in_.remaining() / 4)
        in_.fail(fmt::format("array length {} runs past the end of the data", length));
    RawObject object{RawObject::Kind::IntArray, offset, nullptr, {}, {}, {}};
    object.ints.reserve(static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i) object.ints.push_back(in_.int32());
    define(id, std::move(object));
    return id;
}

std::int32_t RecordParser::parseBinaryArray(int depth) {
    const std::size_t offset = in_.offset() - 1;
    const std::int32_t id = objectId();
    const std::uint8_t arrayType = in_.byte();
    if (arrayType != 0) in_.fail(fmt::format("array kind {} is not part of a save file", arrayType));
    const std::int32_t rank = in_.int32();
    if (rank != 1) in_.fail(fmt::format("an array of rank {} is not part of a save file", rank));
    // The length can't be checked against the data left, because a run of nulls fills many slots
    // with a few bytes. The element limit bounds the reserve below instead.
    const std::int32_t length = count("array length", 0, limits_.maxArrayElements);
    // The sum covers all object arrays of the file, so many arrays that are each within the limit
    // can't pass it together. With a limit of 1048576, two arrays of 600000 fail at the second.
    arrayElements_ += static_cast<std::size_t>(length);
    if (arrayElements_ > limits_.maxArrayElements)
        in_.fail(fmt::format("the arrays hold more than {} elements together", limits_.maxArrayElements));
    const MemberType element = parseTypeInfo(binaryType(in_.byte()));
    if (element.type == BinaryType::Primitive) in_.fail("an array of primitives must be a primitive array record");

    RawObject object{RawObject::Kind::ObjectArray, offset, nullptr, {}, {}, {}};
    object.values.reserve(static_cast<std::size_t>(length));
    while (object.values.size() < static_cast<std::size_t>(length)) {
        // Only peeks, because parseSlotRecord reads the type byte itself when the slot is not a
        // run of nulls.
        const std::uint8_t type = in_.peek();
        std::size_t nulls = 0;
        if (type == code(RecordType::ObjectNullMultiple256)) {
            in_.byte();
            nulls = in_.byte();
        } else if (type == code(RecordType::ObjectNullMultiple)) {
            in_.byte();
            const std::int32_t run = in_.int32();
            if (run < 0) in_.fail(fmt::format("a run of nulls is negative ({})", run));
            nulls = static_cast<std::size_t>(run);
        } else {
            object.values.push_back(parseSlotRecord(depth));
            continue;
        }
        // An empty run would fill no slot, and a longer one would push the array past its declared
        // length. With length 4 and one slot filled, a run of 3 fits and a run of 4 fails.
        if (nulls == 0 || nulls > static_cast<std::size_t>(length) - object.values.size())
            in_.fail(fmt::format("a run of {} nulls does not fit the array", nulls));
        // New slots are default-constructed, and the first alternative of RawValue is monostate,
        // so they are null.
        object.values.resize(object.values.size() + nulls);
    }
    define(id, std::move(object));
    return id;
}

}  // namespace Engine::Nrbf
