#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas;

// The rectangle of an interface element, placed in its parent's rectangle (the interface
// hierarchy is the scene object hierarchy). Coordinates are canvas units with y downwards,
// so anchor (0, 0) is the parent's top-left corner and (1, 1) its bottom-right one:
//   the anchors mark two points of the parent's rect; the rect spans them plus sizeDelta;
//   its pivot (0..1 of itself) sits at the anchors' pivot point plus anchoredPosition.
// The object's local scale (x, y) scales the element and its children about the pivot;
// its position and rotation are not used by the interface.
// An object under a canvas without a RectTransform takes its parent's rectangle.
class RectTransform : public Component {
    SIEGEDROP_COMPONENT("Engine.UI.RectTransform")
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Where an object lies: its rect in its parent's coordinates and the map from its own
    // coordinates to the canvas's.
    struct Placement {
        UiRect rect;
        UiFrame toCanvas;
        float pixelsPerUnit = 1.0f;

        UiRect CanvasRect() const { return toCanvas.Apply(rect); }
        UiRect ScreenRect() const {
            const UiRect r = CanvasRect();
            return {r.min * pixelsPerUnit, r.max * pixelsPerUnit};
        }
    };
    static Placement PlacementOf(const SceneObject& object);
    // This element placed in a parent whose own rect and map are given.
    Placement PlaceIn(const Placement& parent) const;

    UiRect Rect() const { return PlacementOf(Object()).rect; }  // unscaled, parent coordinates
    glm::vec2 Size() const { return Rect().Size(); }
    UiRect WorldRect() const { return PlacementOf(Object()).CanvasRect(); }   // canvas units
    UiRect ScreenRect() const { return PlacementOf(Object()).ScreenRect(); }  // framebuffer pixels
    bool ContainsScreenPoint(glm::vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

    // The pivot in screen pixels; setting it moves anchoredPosition (a dragged card follows
    // the finger this way).
    glm::vec2 ScreenPosition() const;
    void SetScreenPosition(glm::vec2 screenPoint);

    // Sets sizeDelta so that the rect has this size with the current anchors.
    void SetSize(glm::vec2 size);
    // Anchors at the parent's corners, no offsets: the element covers its parent.
    void StretchToParent();

    void VisitFields(FieldVisitor& v) override {
        v("anchorMin", anchorMin, Between(-10, 10));
        v("anchorMax", anchorMax, Between(-10, 10));
        v("pivot", pivot, Between(-10, 10));
        v("anchoredPosition", anchoredPosition, Between(-MaxSize, MaxSize));
        v("sizeDelta", sizeDelta, Between(-MaxSize, MaxSize));
    }

private:
    glm::vec2 PivotBase(const UiRect& parentRect) const;
};

}  // namespace Engine
