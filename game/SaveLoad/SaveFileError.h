#pragma once

#include <stdexcept>
#include <string>

namespace SaveLoad {

// A save file that cannot be read or written; the message names the file and the cause.
class SaveFileError : public std::runtime_error {
public:
    explicit SaveFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace SaveLoad
