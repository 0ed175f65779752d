#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A level, template or other data file that cannot be used. The message names the file,
// the object, the component and the field, as far as they are known.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value of a data file as a message quotes it: whole when short, else its first 80
// characters and how long it was (a value may be a megabyte long).
inline std::string Quoted(std::string_view text) {
    constexpr std::size_t Most = 80;
    if (text.size() <= Most) return std::string(text);
    return std::string(text.substr(0, Most)) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace Engine
