#pragma once

#include "engine/io/ByteReader.h"
#include "engine/io/ParsedStream.h"
#include "engine/io/ReadLimits.h"

#include <cstdint>
#include <set>
#include <span>
#include <unordered_map>

namespace Engine::Nrbf {

// Reads the record stream of a file into ParsedStream: every record type of a save file,
// each length checked against the data and the limits, nothing resolved yet (references may
// point forward). Throws NrbfError on anything else.
class RecordParser {
public:
    RecordParser(std::span<const std::uint8_t> bytes, const ReadLimits& limits);

    ParsedStream parse();

private:
    void parseHeader();
    void parseLibrary();
    std::int32_t parseObjectRecord(std::uint8_t recordType, int depth);
    std::int32_t parseClass(std::uint8_t recordType, int depth);
    std::int32_t parseString();
    std::int32_t parseIntArray();
    std::int32_t parseBinaryArray(int depth);
    const ClassLayout& parseLayout(std::uint8_t recordType, std::int32_t id);
    MemberType parseTypeInfo(BinaryType type);
    BinaryType binaryType(std::uint8_t code);
    RawValue parseMemberValue(const MemberType& type, int depth);
    RawValue parseSlotRecord(int depth);
    std::int32_t count(const char* what, std::size_t bytesEach, std::size_t limit);
    std::int32_t objectId();
    void define(std::int32_t id, RawObject object);
    void checkLibrary(std::int32_t id);

    ByteReader in_;
    const ReadLimits& limits_;
    ParsedStream stream_;
    std::unordered_map<std::int32_t, const ClassLayout*> layoutsById_;
    std::set<std::int32_t> libraries_;
    std::size_t arrayElements_ = 0;
};

}  // namespace Engine::Nrbf
