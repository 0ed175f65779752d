#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A level, template or other data file that cannot be used. The message names the file,
// the object, the component and the field, as far as they are known.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
