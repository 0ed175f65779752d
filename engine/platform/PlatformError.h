#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A platform service could not do its work (a folder that cannot be made, ...).
// The message always names the path involved.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
