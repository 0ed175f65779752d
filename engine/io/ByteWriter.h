#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::Nrbf {

// Appends the format's little-endian scalars and length-prefixed strings to a byte buffer.
class ByteWriter {
public:
    void byte(std::uint8_t value) { bytes_.push_back(value); }
    void int32(std::int32_t value);
    void single(float value);
    void boolean(bool value) { byte(value ? 1 : 0); }
    // A UTF-8 string after its byte count as a 7-bit varint.
    void string(std::string_view text);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Engine::Nrbf
