/*
 * Appends scalars to a growing buffer, lowest byte first, and strings behind a variable-length
 * byte count.
 */
#include "engine/io/ByteWriter.h"

#include <bit>

namespace Engine::Nrbf {

void ByteWriter::int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) byte(static_cast<std::uint8_t>(bits >> shift));
}

void ByteWriter::single(float value) {
    int32(std::bit_cast<std::int32_t>(value));
}

void ByteWriter::string(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Runs at least once, so an empty string still writes its zero length. A length of 300 is
    // written as AC 02.
    do {
        std::uint8_t part = length & 0x7F;
        length >>= 7;
        byte(length ? part | 0x80 : part);
    } while (length);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace Engine::Nrbf
