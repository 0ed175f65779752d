#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiRect.h"

namespace Engine {
class SceneObject;
}

namespace Tools {

// An interface element that is drawn, as a player sees it: rectangles in canvas units (the
// 1080 x 1920 reference scaled to the screen), in drawing order.
struct ScreenElement {
    const Engine::SceneObject* object = nullptr;
    std::string screen;  // the screen or popup it belongs to: the object right under its canvas
    std::string path;    // object names from the screen down
    int order = 0;       // later elements are drawn over earlier ones
    Engine::UiRect rect;
    Engine::UiRect canvas;  // the whole screen
    float alpha = 1.0f;

    std::optional<std::string> text;  // a label's text
    Engine::UiRect glyphs;            // where its letters lie (a label's only)
    bool image = false;
    std::string style;                            // the theme style it wears, if any
    float fillAlpha = 1.0f;                       // the image's own colour alpha
    bool takesTaps = false;                       // a graphic the ray caster finds
    bool tappable = false;                        // a button a finger can press
    bool moving = false;                          // carried or sliding right now: not at rest where it stands
    int parentOrder = -1;                         // the drawing order of its nearest drawn parent (-1: none)
    const Engine::SceneObject* target = nullptr;  // the button it is or belongs to, if any
    // The scrolling viewport it slides in, if any: only its part inside that rectangle is
    // meant to be seen, the rest slides under what frames the viewport.
    std::optional<Engine::UiRect> scrollView;
    Engine::UiRect size;  // its whole rectangle, before the viewport cuts it: a finger scrolls it into view

    // The part of its screen it belongs to: the screen's own child that holds it.
    std::string Group() const { return screen + "/" + path.substr(0, path.find('/')); }

    bool Visible() const { return alpha >= 0.02f; }
    bool IsInside(const ScreenElement& other) const;  // other is this one or one of its parents
    bool IsRelated(const ScreenElement& other) const { return IsInside(other) || other.IsInside(*this); }
    Engine::UiRect Area() const { return text ? glyphs : rect; }
};

// What a screen shows at one size.
struct ScreenView {
    std::string size;  // "1080x2340"
    std::vector<ScreenElement> elements;
};

}  // namespace Tools
