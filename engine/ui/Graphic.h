#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class RectTransform;

// Something the interface draws in its object's rectangle. Graphics are what the graphic
// ray caster finds under a point (when raycastTarget is set).
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // A multiplier on color that buttons use for their pressed and disabled looks.
    glm::vec4 tint{1.0f};
    glm::vec4 DrawColor() const { return color * tint; }
    float Alpha() const { return color.w; }
    void SetAlpha(float alpha) { color.w = alpha; }

    // Appends the triangles of this graphic drawn in screenRect (framebuffer pixels);
    // pixelsPerUnit converts canvas units (font sizes, borders) to pixels.
    virtual void Populate(UiDrawList& list, const UiRect& screenRect, float pixelsPerUnit) const = 0;

protected:
    void VisitGraphicFields(FieldVisitor& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
};

}  // namespace Engine
