#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace Engine {

// Key codes are SDL's: letters are their lower-case ASCII code.
using KeyCode = int;
inline constexpr KeyCode KeyK = 'k';
inline constexpr KeyCode KeyEscape = 27;
inline constexpr KeyCode KeyBack = (1 << 30) | 270;  // SDLK_AC_BACK: a phone's back button

// One raw event fed to Input between frames, from SDL or from a script.
struct InputEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp,
        Background,
        Foreground,
        Quit,
    };
    Kind kind = Kind::FingerDown;
    std::int64_t finger = 0;   // fingers; the mouse button for mouse events (1 = left)
    glm::vec2 position{0.0f};  // framebuffer pixels, origin top left
    KeyCode key = 0;
};

}  // namespace Engine
