#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Engine::Nrbf {

// Reads the format's scalars from a byte span. Nothing is read past the end: running out of
// data, or a length that does not fit the data, throws NrbfError with the byte offset.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t byte();
    std::uint8_t peek() const;
    std::int32_t int32();
    float single();
    bool boolean();
    std::string string();

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool atEnd() const { return remaining() == 0; }

    // Throws NrbfError "at byte N: message".
    [[noreturn]] void fail(const std::string& message) const;

private:
    void need(std::size_t count, const char* what) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace Engine::Nrbf
