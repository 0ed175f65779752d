#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Nrbf {

// Every problem with a save graph or a save file: a damaged or foreign file on reading, a
// graph that does not fit the save classes on writing. The message says what and where.
class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine::Nrbf
