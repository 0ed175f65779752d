#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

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

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void Populate(UiDrawList& list, const UiRect& screenRect, float pixelsPerUnit) const override;

    void VisitFields(FieldVisitor& v) override {
        VisitGraphicFields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("bold", bold);
        v("wrap", wrap);
        v("lineSpacing", lineSpacing);
    }
};

}  // namespace Engine
