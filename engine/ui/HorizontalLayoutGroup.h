#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// A row of children, left to right, `spacing` apart, keeping their own sizes (their heights
// fill the group when childControlHeight is set); the row is aligned by childAlignment.
class HorizontalLayoutGroup : public LayoutGroup {
    SIEGEDROP_COMPONENT("Engine.UI.HorizontalLayoutGroup")
public:
    float spacing = 0.0f;
    bool childControlHeight = false;

    void VisitFields(FieldVisitor& v) override {
        VisitLayoutFields(v);
        v("spacing", spacing, Between(-MaxSize, MaxSize));
        v("childControlHeight", childControlHeight);
    }

protected:
    void Arrange(const std::vector<RectTransform*>& children, const UiRect& area) override;
};

}  // namespace Engine
