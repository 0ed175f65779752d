#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace Engine {

// The phase of the one touch the game reads, for one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen. Positions are in framebuffer pixels with the origin at the top
// left and y growing downwards, the same space the camera's ScreenPointToRay and the user
// interface use.
struct Touch {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
