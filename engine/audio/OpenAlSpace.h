#pragma once

#include <glm/vec3.hpp>

namespace Engine {

// The world is left-handed (+Z forward), OpenAL right-handed (-Z forward): flipping Z
// keeps +X on the listener's right.
inline glm::vec3 ToOpenAlSpace(const glm::vec3& world) {
    return {world.x, world.y, -world.z};
}

}  // namespace Engine
