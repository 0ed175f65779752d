#pragma once

#include <string>

namespace Tools {

// One fault of the game's data, as the level checker reports it: the file, the object in it
// (empty for the file as a whole) and what is wrong. The loader's own messages already name
// file, object, component and field; they are kept whole, with no file of their own.
struct LevelProblem {
    std::string file;
    std::string object;
    std::string message;

    std::string Line() const {
        if (file.empty()) return message;
        return object.empty() ? file + ": " + message : file + ": " + object + ": " + message;
    }
};

}  // namespace Tools
