#pragma once

#include <cstddef>

namespace Engine::Nrbf {

// Bounds on what a save file may ask the reader to do. A real save is a few kilobytes with
// a dozen levels of nesting; anything far beyond that is damage or an attack.
struct ReadLimits {
    std::size_t maxBytes = 16u << 20;
    // Records inside records while reading, and objects inside objects while building.
    int maxDepth = 64;
    std::size_t maxMembersPerClass = 256;
    // All array slots of the file together (null runs included).
    std::size_t maxArrayElements = 1u << 20;
    // All values of the built graph together (list elements included).
    std::size_t maxValues = 1u << 20;
};

}  // namespace Engine::Nrbf
