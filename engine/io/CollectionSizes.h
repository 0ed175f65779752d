#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine::Nrbf {

// The bucket count of a Dictionary that got `count` entries by Add on a new instance: the
// standard dictionary's prime growth sequence (0, 3, 7, 17, 37, 89, 197, 431, ...).
std::int32_t dictionaryHashSize(std::size_t count);

// The backing-array length of a List that got `count` elements by Add: 0, 4, 8, 16, ...
std::size_t listCapacity(std::size_t count);

}  // namespace Engine::Nrbf
