#pragma once

#include <string>

namespace Tools {

// One fault of a screen's layout, as the layout check reports it: the screen size, the
// template (the screen or popup the element belongs to), the element's path in it and what
// is wrong.
struct LayoutProblem {
    std::string size;
    std::string screen;
    std::string object;
    std::string message;

    std::string Line() const { return size + " " + screen + ": " + object + ": " + message; }
    bool operator==(const LayoutProblem&) const = default;
};

}  // namespace Tools
