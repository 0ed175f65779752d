/*
 * Decodes little-endian scalars and length-prefixed strings from a byte span while moving one
 * offset forward. Each read checks the remaining bytes through need before touching the span, and
 * failures carry the current offset.
 */
#include "engine/io/ByteReader.h"

#include "engine/io/NrbfError.h"

#include <fmt/format.h>

#include <bit>

namespace Engine::Nrbf {

void ByteReader::fail(const std::string& message) const {
    throw NrbfError(fmt::format("save file damaged at byte {}: {}", offset_, message));
}

// Compares with what remains instead of adding count to the offset, so a huge count cannot wrap
// around.
void ByteReader::need(std::size_t count, const char* what) const {
    if (count > remaining())
        fail(fmt::format("{} needs {} bytes but only {} are left (file cut short?)", what, count, remaining()));
}

std::uint8_t ByteReader::byte() {
    need(1, "a byte");
    return bytes_[offset_++];
}

std::uint8_t ByteReader::peek() const {
    need(1, "a record");
    return bytes_[offset_];
}

std::int32_t ByteReader::int32() {
    need(4, "an int32");
    std::uint32_t bits = 0;
    // Assembled byte by byte, so the host's byte order does not matter: 01 02 00 00 gives 513.
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[offset_ + i]) << (8 * i);
    offset_ += 4;
    return static_cast<std::int32_t>(bits);
}

float ByteReader::single() {
    return std::bit_cast<float>(int32());
}

bool ByteReader::boolean() {
    const std::uint8_t value = byte();
    if (value > 1) fail(fmt::format("a bool must be 0 or 1, found {}", value));
    return value == 1;
}

std::string ByteReader::string() {
    std::uint32_t length = 0;
    for (int part = 0;; ++part) {
        const std::uint8_t b = byte();
        // The fifth byte supplies bits 28 to 30 only. The test also refuses a continuation bit
        // there, which ends the loop after five bytes at most.
        if (part == 4 && b > 0x07) fail("a string length does not fit in 31 bits");
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * part);
        if (!(b & 0x80)) break;
    }
    need(length, "a string");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return text;
}

}  // namespace Engine::Nrbf
