#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/input/Input.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

// Turns SDL's events into Input events. Fingers come in as 0..1 of the window and the mouse
// in window coordinates; both become framebuffer pixels (origin top left) from the sizes
// given with SetSizes, so that high-DPI screens agree with the renderer.
//
// One press must never count twice: ConfigureHints (before SDL_Init) stops SDL from making
// mouse events out of touches and touches out of the mouse, and mouse events that SDL still
// marks as coming from a touch (which == SDL_TOUCH_MOUSEID) are ignored.
class SdlInputSource {
public:
    explicit SdlInputSource(Input& input) : input_(input) {}

    static void ConfigureHints();

    // windowSize: the size mouse events are measured in; pixelSize: the framebuffer's.
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 pixelSize);
    // Reads both sizes from the window (SDL_GetWindowSize, SDL_GL_GetDrawableSize).
    void SetSizesFrom(SDL_Window* window);

    // Feeds the event to Input if it is one of ours; returns whether it was.
    bool Handle(const SDL_Event& event);
    // Polls every waiting SDL event; events that are not input go to `other` when given.
    void Pump(const std::function<void(const SDL_Event&)>& other = {});

private:
    glm::vec2 MouseToPixels(int x, int y) const;

    Input& input_;
    glm::vec2 windowSize_{1.0f};
    glm::vec2 pixelSize_{1.0f};
};

}  // namespace Engine
