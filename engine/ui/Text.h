#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

// A text label in DejaVu Sans (bold on request). fontSize is the em size in canvas units.
class Text : public Graphic {
    SIEGEDROP_COMPONENT("Engine.UI.Text")
public:
    std::string text;
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Numbers and titles read over the battlefield with a dark edge and a drop shadow.
    float outlineWidth = 0.0f;  // canvas units; 0 draws none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    glm::vec2 shadowOffset{0.0f};  // canvas units, y down; (0, 0) draws none
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void Populate(UiDrawList& list, const UiRect& screenRect, float pixelsPerUnit) const override;
    // The letters as Populate places them in screenRect (framebuffer pixels), without the
    // outline and shadow copies: where the label's glyphs really lie.
    TextLayout::Result Layout(const UiRect& screenRect, float pixelsPerUnit) const {
        return Layout(screenRect, pixelsPerUnit, text);
    }
    // The same for other words in this label's place and style (how far a longer number reaches).
    TextLayout::Result Layout(const UiRect& screenRect, float pixelsPerUnit, std::string_view words) const;

    void VisitFields(FieldVisitor& v) override {
        VisitGraphicFields(v);
        v("text", text);
        v("fontSize", fontSize, Positive(1000));
        v("alignment", alignment);
        v("bold", bold);
        v("wrap", wrap);
        v("lineSpacing", lineSpacing, Between(0, 100));
        v("outlineWidth", outlineWidth, Between(0, 100));
        v("outlineColor", outlineColor);
        v("shadowOffset", shadowOffset, Between(-100, 100));
        v("shadowColor", shadowColor);
    }
};

}  // namespace Engine
