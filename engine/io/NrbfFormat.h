/*
 * Fixes the numeric codes that tag records, member types and primitives in the stream; they are
 * cast straight to bytes when written, so changing a number changes the file format.
 */
#pragma once

#include <cstdint>

namespace Engine::Nrbf {

// The record, member-type and primitive codes of the binary object-graph format.
enum class RecordType : std::uint8_t {
    SerializationHeader = 0x00,
    ClassWithId = 0x01,
    SystemClassWithMembersAndTypes = 0x04,
    ClassWithMembersAndTypes = 0x05,
    BinaryObjectString = 0x06,
    BinaryArray = 0x07,
    MemberReference = 0x09,
    ObjectNull = 0x0A,
    MessageEnd = 0x0B,
    BinaryLibrary = 0x0C,
    // Its count takes one byte, so runs of 256 or more use the next code.
    ObjectNullMultiple256 = 0x0D,
    ObjectNullMultiple = 0x0E,
    ArraySinglePrimitive = 0x0F,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Int32 = 8,
    Single = 11,
};

}  // namespace Engine::Nrbf
