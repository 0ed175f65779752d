#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiRect.h"

namespace Engine {

// The size of the screen the interface is drawn on, in framebuffer pixels. The app sets it
// every frame (Canvas::SetScreenSize); headless runs keep the reference size.
struct UiScreen {
    glm::vec2 pixels{1080.0f, 1920.0f};
};

// The root of an interface: everything under its scene object is laid out in canvas units
// and drawn over the 3D scene. The canvas is designed for a reference resolution (portrait
// 1080 × 1920) and scaled to the screen by blending the width and height ratios in log
// space: match 0 fits the width, 1 the height, 0.5 (the default) keeps elements a similar
// size on tall and wide phones alike, so neither a 9:16 nor a 9:20 screen crops the design
// badly. Canvases draw in sortOrder, higher on top.
class Canvas : public Component {
    SIEGEDROP_COMPONENT("Engine.UI.Canvas")
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    static void SetScreenSize(World& world, glm::vec2 pixels);
    static glm::vec2 ScreenSize(World& world);

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's own rect in canvas units: (0, 0) to the screen size over the scale.
    UiRect CanvasRect() const;
    glm::vec2 CanvasToScreen(glm::vec2 p) const { return p * ScaleFactor(); }
    glm::vec2 ScreenToCanvas(glm::vec2 p) const { return p / ScaleFactor(); }

    // The outermost canvas above or on this object; interface elements belong to it.
    static Canvas* RootCanvasOf(const SceneObject& object);

    void VisitFields(FieldVisitor& v) override {
        v("referenceResolution", referenceResolution, Positive(MaxSize));
        v("matchWidthOrHeight", matchWidthOrHeight, Share);
        v("sortOrder", sortOrder, Between(-32768, 32767));
    }
};

}  // namespace Engine
