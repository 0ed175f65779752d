/*
 * Translates SDL events into calls on Input, with positions converted to framebuffer pixels. Pump
 * drains SDL's queue through Handle and passes on what Handle does not claim. The conversion uses
 * the stored sizes, which Handle does not update itself, so the owner has to set them before the
 * first event and again whenever the window changes size.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

namespace Engine {

// InputEvent.h spells these codes out without including SDL, and Handle passes SDL's key codes on
// unconverted, so the two must agree.
static_assert(KeyEscape == SDLK_ESCAPE && KeyBack == SDLK_AC_BACK, "key codes are SDL's");

void SdlInputSource::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Sizes are held at 1 or more because MouseToPixels divides by the window size, which may be
// reported as zero.
void SdlInputSource::SetSizes(glm::ivec2 windowSize, glm::ivec2 pixelSize) {
    windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    pixelSize_ = glm::max(glm::vec2(pixelSize), glm::vec2(1.0f));
}

void SdlInputSource::SetSizesFrom(SDL_Window* window) {
    if (!window) return;
    glm::ivec2 windowSize, pixelSize;
    SDL_GetWindowSize(window, &windowSize.x, &windowSize.y);
    SDL_GL_GetDrawableSize(window, &pixelSize.x, &pixelSize.y);
    // Without a usable drawable size the window's own is taken, which makes the mouse scale 1.
    if (pixelSize.x <= 0 || pixelSize.y <= 0) pixelSize = windowSize;
    SetSizes(windowSize, pixelSize);
}

// With an 800x600 window and a 1600x1200 framebuffer, the point (100, 50) becomes (200, 100).
glm::vec2 SdlInputSource::MouseToPixels(int x, int y) const {
    return glm::vec2(float(x), float(y)) * pixelSize_ / windowSize_;
}

// True means the event is used up, which includes those dropped on purpose, such as key repeats;
// Pump then keeps them from its other handler.
bool SdlInputSource::Handle(const SDL_Event& event) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Kind kind = event.type == SDL_FINGERDOWN ? Kind::FingerDown
                          : event.type == SDL_FINGERUP ? Kind::FingerUp
                                                       : Kind::FingerMove;
        const glm::vec2 position = glm::vec2(event.tfinger.x, event.tfinger.y) * pixelSize_;
        input_.Feed({kind, static_cast<std::int64_t>(event.tfinger.fingerId), position, 0});
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // already seen as a finger
        input_.FeedMouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN,
                               MouseToPixels(event.button.x, event.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        input_.FeedMouseMove(MouseToPixels(event.motion.x, event.motion.y));
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key counts as one press, so the system's auto-repeat is swallowed.
        if (event.key.repeat) return true;
        input_.FeedKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        return true;
    case SDL_APP_WILLENTERBACKGROUND: input_.Feed({Kind::Background}); return true;
    case SDL_APP_DIDENTERFOREGROUND: input_.Feed({Kind::Foreground}); return true;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: input_.Feed({Kind::Quit}); return true;
    case SDL_WINDOWEVENT:
        // A desktop window that is minimised is the phone app going to the background.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            input_.Feed({Kind::Background});
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
            input_.Feed({Kind::Foreground});
            return true;
        }
        // Other window events, such as a resize, are left to the caller.
        return false;
    default: return false;
    }
}

void SdlInputSource::Pump(const std::function<void(const SDL_Event&)>& other) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!Handle(event) && other) other(event);
    }
}

}  // namespace Engine
